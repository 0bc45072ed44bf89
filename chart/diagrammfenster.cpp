// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagrammfenster.h"

#include "bildschirm.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

QFont verkleinert(QFont schrift, double faktor)
{
    if (schrift.pointSizeF() > 0)
        schrift.setPointSizeF(schrift.pointSizeF() * faktor);
    else
        schrift.setPixelSize(std::max(1, int(std::lround(schrift.pixelSize() * faktor))));
    return schrift;
}

} // namespace

Diagrammfenster::Diagrammfenster() : menue(new QMenu(this))
{
    menue->setAccessibleName(QStringLiteral("Diagramm"));
    // Shift+F10 is the menu key of keyboards without one.
    auto *umschaltF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    QObject::connect(umschaltF10, &QShortcut::activated, this, &Diagrammfenster::zeigeKontextmenue);
}

void Diagrammfenster::setzeInhalt(QGraphicsView *leinwand, QWidget *knopf, QWidget *zeile)
{
    leinwandWidget = leinwand;
    knopfWidget = knopf;
    zeileWidget = zeile;
    leinwandGroesse = leinwand->sceneRect().size().toSize();
    // The canvas's top-left corner stays in the corner when the view is scaled or cut.
    leinwand->setTransformationAnchor(QGraphicsView::NoAnchor);
    leinwand->setResizeAnchor(QGraphicsView::NoAnchor);
    // The view shows the canvas's top-left part as the window cuts it; a wheel must not scroll it.
    leinwand->viewport()->installEventFilter(this);
    // A right-click on the canvas opens the window's menu; the canvas has none of its own.
    leinwand->setContextMenuPolicy(Qt::NoContextMenu);
    hinweisWidget = new QLabel(this);
    hinweisWidget->hide();

    QList<QWidget *> texte{knopf, hinweisWidget};
    if (zeile)
        texte += zeile->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(texte))
        schriften.append({w, w->font()});
    ordneAn();
}

void Diagrammfenster::setVisible(bool sichtbar)
{
    if (sichtbar && !geoeffnet && !testAttribute(Qt::WA_WState_Created)) {
        geoeffnet = true;
        // The window manager tells this window's frame only once it is on the screen;
        // until then the form's frame, drawn by the same window manager, is the best guess.
        const Fensterplatz platz = berechnePlatz(rahmenAndererFenster());
        setzeFaktor(platz.faktor);
        if (platz.innen != size())
            resize(platz.innen);
        if (platz.rahmenOben != pos())
            move(platz.rahmenOben);
        rahmenOffen = true;
    }
    QWidget::setVisible(sichtbar);
    if (sichtbar && rahmenOffen && windowHandle())
        windowHandle()->installEventFilter(this);
}

void Diagrammfenster::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ordneAn();
}

// On X the frame is known once the window manager has framed the window and told Qt
// the new place, which arrives as a move.
void Diagrammfenster::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (rahmenOffen)
        passeAnRahmenAn();
}

void Diagrammfenster::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        zeigeKontextmenue();
    else
        menue->popup(event->globalPos());
    event->accept();
}

void Diagrammfenster::zeigeKontextmenue()
{
    const QWidget *fokus = focusWidget() ? focusWidget() : this;
    menue->popup(fokus->mapToGlobal(fokus->rect().center()));
    // Opened by a key, the menu starts on its first entry, which a screen reader then says.
    if (!menue->actions().isEmpty())
        menue->setActiveAction(menue->actions().constFirst());
}

bool Diagrammfenster::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::Wheel && leinwandWidget && objekt == leinwandWidget->viewport())
        return true;
    if (event->type() == QEvent::Expose && objekt == windowHandle() && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        if (rahmenOffen)
            passeAnRahmenAn();
    }
    return QWidget::eventFilter(objekt, event);
}

void Diagrammfenster::ordneAn()
{
    if (!leinwandWidget || !knopfWidget)
        return;
    // The texts at the size they are drawn at: a font made smaller by the factor may come out a
    // little wider or narrower than the factor, so the row takes what the texts need.
    const QSize hinweisGroesse = hinweisWidget->isHidden()
            ? QSize() : hinweisWidget->fontMetrics().size(0, hinweisWidget->accessibleName());
    const Anordnung a = ::ordneAn(size(), skaliert(leinwandGroesse, faktorJetzt), knopfWidget->sizeHint(),
                                  zeileWidget ? zeileWidget->sizeHint() : QSize(), hinweisGroesse);
    // Only the part of the canvas above the button row shows: the row is the window's own.
    leinwandWidget->setFixedSize(a.leinwand.size());
    leinwandWidget->move(a.leinwand.topLeft());
    leinwandWidget->horizontalScrollBar()->setValue(leinwandWidget->horizontalScrollBar()->minimum());
    leinwandWidget->verticalScrollBar()->setValue(leinwandWidget->verticalScrollBar()->minimum());
    knopfWidget->setGeometry(a.button);
    if (zeileWidget)
        zeileWidget->setGeometry(a.zeile);
    // Where the row is too narrow for all of the hint, it ends in "…".
    hinweisWidget->setText(hinweisWidget->fontMetrics().elidedText(hinweisWidget->accessibleName(), Qt::ElideRight,
                                                                   a.hinweis.width()));
    hinweisWidget->setGeometry(a.hinweis);
}

void Diagrammfenster::setzeFaktor(double faktor)
{
    if (!leinwandWidget || faktor == faktorJetzt)
        return;
    faktorJetzt = faktor;
    leinwandWidget->setTransform(QTransform::fromScale(faktor, faktor));
    for (const Schrift &s : std::as_const(schriften)) {
        if (s.widget)
            s.widget->setFont(faktor == 1 ? s.voll : verkleinert(s.voll, faktor));
    }
    // Read whole by a screen reader also where the row cuts it short.
    hinweisWidget->setAccessibleName(verkleinerungsHinweis(faktor));
    hinweisWidget->setVisible(faktor < 1);
    ordneAn();
}

// With the real frame: the inner area set directly, since the position Qt reports for
// a window just framed may still be a passing one.
void Diagrammfenster::passeAnRahmenAn()
{
    const QMargins rahmen = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (rahmen.isNull())
        return;
    rahmenOffen = false;
    const Fensterplatz platz = berechnePlatz(rahmen);
    setzeFaktor(platz.faktor);
    if (platz.innen != size())
        setGeometry(QRect(platz.rahmenOben + QPoint(rahmen.left(), rahmen.top()), platz.innen));
}

Fensterplatz Diagrammfenster::berechnePlatz(const QMargins &rahmen) const
{
    QScreen *bildschirm = QGuiApplication::screenAt(fensterRahmenOben);
    if (!bildschirm)
        bildschirm = screen();
    if (!bildschirm)
        return {pos(), size(), faktorJetzt};
    return passeFensterAn(freieFlaeche(bildschirm), rahmen);
}

QMargins Diagrammfenster::rahmenAndererFenster() const
{
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull())
            return w->windowHandle()->frameMargins();
    }
    return {};
}
