// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWidget;

// Gives back the backing store of a chart window while the X server reports it fully
// covered or the window is minimised, and has it repainted when it shows again: a stack of
// charts then holds one window's worth of pixels instead of one per chart.
class Speicherfreigabe : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Watches fenster, a top-level window, and lives as its child. Does nothing off X11.
    explicit Speicherfreigabe(QWidget *fenster);
    ~Speicherfreigabe() override;

    // Whether the window holds a backing store of 1 × 1 pixels now.
    bool freigegeben() const;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void meldeSichtbarkeitAn();
    void setzeVerdeckt(bool neu);
    void gibFreiDanach();
    void gibFrei();

    QPointer<QWidget> fenster;
    quint32 xFenster = 0;
    bool verdeckt = false;
    bool freigabeGeplant = false;
    bool anmeldungGeplant = false;
};
