// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fenstergeometrie.h"

#include <QFont>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

class QContextMenuEvent;
class QGraphicsView;
class QLabel;
class QMenu;

// The chart window stacks canvas and button row top to bottom, each centred, without gaps: the
// line of text left of the button, the hint right of it.
// It keeps its own size: a canvas larger than the window shows its top-left part above the
// button row, so that the button can always be reached. It opens fitted to the screen's free
// area, its whole content drawn smaller by one factor where 1284 × 780 doesn't fit there.
// Its context menu opens by the mouse's right button, the menu key and Shift+F10.
class Diagrammfenster : public QWidget
{
public:
    Diagrammfenster();

    void setzeInhalt(QGraphicsView *leinwand, QWidget *knopf, QWidget *zeile = nullptr);

    // The factor the content is drawn at: 1, or less where the screen is too small.
    double faktor() const { return faktorJetzt; }
    // "Verkleinert auf …", shown while the factor is below 1.
    QLabel *hinweis() const { return hinweisWidget; }
    // The context menu, empty until its entries are added.
    QMenu *kontextmenue() const { return menue; }

    // Fitted to the screen before the native window exists: only then does Qt still take
    // the position as the frame's, as the constructor set it.
    void setVisible(bool sichtbar) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    // By the keyboard: over the widget with the focus, on the first entry.
    void zeigeKontextmenue();
    void ordneAn();
    void setzeFaktor(double faktor);
    void passeAnRahmenAn();
    Fensterplatz berechnePlatz(const QMargins &rahmen) const;
    QMargins rahmenAndererFenster() const;

    struct Schrift
    {
        QPointer<QWidget> widget;
        QFont voll; // at full size
    };

    QPointer<QGraphicsView> leinwandWidget;
    QPointer<QWidget> knopfWidget;
    QPointer<QWidget> zeileWidget;
    QLabel *hinweisWidget = nullptr;
    QMenu *menue = nullptr;
    QList<Schrift> schriften;
    QSize leinwandGroesse; // the canvas at full size
    double faktorJetzt = 1;
    bool geoeffnet = false;
    bool rahmenOffen = false; // shown, but its frame not yet known
};
