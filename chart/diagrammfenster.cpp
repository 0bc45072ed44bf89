// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagrammfenster.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

void Diagrammfenster::setzeInhalt(QWidget *leinwand, QWidget *knopf, QWidget *zeile)
{
    obenWidget = leinwand;
    untenWidget = knopf;
    zeileWidget = zeile;
    untenWidget->raise(); // over the canvas where the canvas reaches below the window
    if (zeileWidget)
        zeileWidget->raise();
    ordneAn();
}

void Diagrammfenster::setVisible(bool sichtbar)
{
    if (sichtbar && !geoeffnet && !testAttribute(Qt::WA_WState_Created)) {
        geoeffnet = true;
        // The window manager tells this window's frame only once it is on the screen;
        // until then the form's frame, drawn by the same window manager, is the best guess.
        const Fensterplatz platz = berechnePlatz(rahmenAndererFenster());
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

bool Diagrammfenster::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::Expose && objekt == windowHandle() && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        if (rahmenOffen)
            passeAnRahmenAn();
    }
    return QWidget::eventFilter(objekt, event);
}

void Diagrammfenster::ordneAn()
{
    if (!obenWidget || !untenWidget)
        return;
    const Anordnung a = ::ordneAn(size(), obenWidget->size(), untenWidget->sizeHint(),
                                  zeileWidget ? zeileWidget->sizeHint() : QSize());
    obenWidget->move(a.leinwand);
    untenWidget->setGeometry(a.button);
    if (zeileWidget)
        zeileWidget->setGeometry(a.zeile);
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
    if (platz.innen != size())
        setGeometry(QRect(platz.rahmenOben + QPoint(rahmen.left(), rahmen.top()), platz.innen));
}

Fensterplatz Diagrammfenster::berechnePlatz(const QMargins &rahmen) const
{
    QScreen *bildschirm = QGuiApplication::screenAt(fensterRahmenOben);
    if (!bildschirm)
        bildschirm = screen();
    if (!bildschirm)
        return {pos(), size()};
    const bool wayland = QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
    const QRect frei = bildschirm->availableGeometry();
    return passeFensterAn(wayland ? freieFlaecheUnterWayland(frei) : frei, rahmen);
}

QMargins Diagrammfenster::rahmenAndererFenster() const
{
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull())
            return w->windowHandle()->frameMargins();
    }
    return {};
}
