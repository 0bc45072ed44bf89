// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;

// The form's window on any screen: where the screen's free area is lower than the form, the
// fields scroll, while "Anzeige" and the message line stay below them in view. Its width stays
// as it opened; a long message wraps.
class Formularfenster : public QWidget
{
public:
    Formularfenster();

    // What holds the fields; its layout is the form's grid.
    QWidget *felder() const { return felderWidget; }
    // "Anzeige" and the message line, below the fields.
    void setzeUnten(QWidget *button, QLabel *meldung);
    // Fits the window to its screen again, as after a new message.
    void passeAn();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    // Decided anew whether the fields scroll: at the first show and once the frame is known.
    void passeAnBildschirmAn();
    QMargins rahmen() const;
    void bleibeImFreien();

    QScrollArea *rolle = nullptr;
    QWidget *felderWidget = nullptr;
    QWidget *untenWidget = nullptr;
    QWidget *knopf = nullptr;
    QLabel *meldung = nullptr;
    int leereMeldungHoehe = 0;
    bool rollt = false;          // once the fields scroll, they keep their scroll bar's room
    bool rahmenBekannt = false;
    bool gezeigt = false;
};
