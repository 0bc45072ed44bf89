// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fenstergeometrie.h"

#include <QMargins>
#include <QWidget>

// The chart window stacks canvas and button top to bottom, each centred, without gaps, with a
// line of text left of the button.
// It keeps its own size: a canvas larger than the window shows its top-left part, and the
// button then stands along the bottom edge, so that it can always be reached. It opens
// fitted to the screen's free area.
class Diagrammfenster : public QWidget
{
public:
    using QWidget::QWidget;

    void setzeInhalt(QWidget *leinwand, QWidget *knopf, QWidget *zeile = nullptr);

    // Fitted to the screen before the native window exists: only then does Qt still take
    // the position as the frame's, as the constructor set it.
    void setVisible(bool sichtbar) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void ordneAn();
    void passeAnRahmenAn();
    Fensterplatz berechnePlatz(const QMargins &rahmen) const;
    QMargins rahmenAndererFenster() const;

    QWidget *obenWidget = nullptr;
    QWidget *untenWidget = nullptr;
    QWidget *zeileWidget = nullptr;
    bool geoeffnet = false;
    bool rahmenOffen = false; // shown, but its frame not yet known
};
