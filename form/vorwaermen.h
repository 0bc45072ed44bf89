// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

struct Rohwerte;
class QWidget;

// Draws one chart off-screen and throws it away once the form is shown and idle, so that
// fonts, glyph caches and the canvas's code are ready before the first press of "Anzeige".
class Vorwaermer : public QObject
{
    Q_OBJECT

public:
    // Watches formular (and is its child); eintraege gives the form's fields at that moment.
    Vorwaermer(QWidget *formular, std::function<Rohwerte()> eintraege);

    bool fertig() const { return erledigt; }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void waermeVor();

    QWidget *formular;
    std::function<Rohwerte()> eintraege;
    bool geplant = false;
    bool erledigt = false;
};
