// SPDX-License-Identifier: GPL-3.0-or-later
#include "speicherfreigabe.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t *xVerbindung()
{
    const auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

Speicherfreigabe::Speicherfreigabe(QWidget *fenster) : QObject(fenster), fenster(fenster)
{
    if (!xVerbindung())
        return;
    fenster->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Speicherfreigabe::~Speicherfreigabe()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool Speicherfreigabe::freigegeben() const
{
    return fenster && fenster->backingStore() && fenster->backingStore()->size() == QSize(1, 1);
}

bool Speicherfreigabe::eventFilter(QObject *objekt, QEvent *event)
{
    if (!fenster)
        return false;
    const bool vomFenster = objekt == fenster || objekt == fenster->windowHandle();
    switch (event->type()) {
    case QEvent::Show:
        if (objekt == fenster && fenster->windowHandle())
            fenster->windowHandle()->installEventFilter(this);
        break;
    case QEvent::Expose:
        if (objekt != fenster->windowHandle())
            break;
        // Asking the X server costs a round trip: only once the first paint is on the screen.
        if (!xFenster && !anmeldungGeplant) {
            anmeldungGeplant = true;
            QTimer::singleShot(0, this, [this] { meldeSichtbarkeitAn(); });
        }
        // Minimised windows are no longer exposed. Qt flushes the old backing store to an
        // exposed area unless something is dirty, so a released window is marked for a full
        // repaint before Qt handles the expose.
        setzeVerdeckt(!fenster->windowHandle()->isExposed());
        break;
    case QEvent::UpdateRequest:
    case QEvent::Paint:
        // Qt repaints a covered window too (it turns inactive when the next chart opens over
        // it); the store goes back once that paint is done.
        if (vomFenster && verdeckt)
            gibFreiDanach();
        break;
    default:
        break;
    }
    return false;
}

// Qt's window listens for exposures but not for visibility changes; they are added to its
// event mask on the X server, keeping what Qt asked for.
void Speicherfreigabe::meldeSichtbarkeitAn()
{
    xcb_connection_t *verbindung = xVerbindung();
    if (!verbindung || !fenster || !fenster->windowHandle())
        return;
    xFenster = quint32(fenster->winId());
    xcb_get_window_attributes_reply_t *attribute = xcb_get_window_attributes_reply(
            verbindung, xcb_get_window_attributes(verbindung, xFenster), nullptr);
    if (!attribute)
        return;
    const uint32_t maske = attribute->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attribute);
    xcb_change_window_attributes(verbindung, xFenster, XCB_CW_EVENT_MASK, &maske);
    xcb_flush(verbindung);
}

bool Speicherfreigabe::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!xFenster || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_VISIBILITY_NOTIFY) {
        const auto *sichtbarkeit = reinterpret_cast<const xcb_visibility_notify_event_t *>(event);
        // The X server sends this before the exposures that go with it.
        if (sichtbarkeit->window == xFenster)
            setzeVerdeckt(sichtbarkeit->state == XCB_VISIBILITY_FULLY_OBSCURED);
    }
    return false;
}

void Speicherfreigabe::setzeVerdeckt(bool neu)
{
    verdeckt = neu;
    if (verdeckt)
        gibFreiDanach();
    else if (freigegeben())
        fenster->update();
}

void Speicherfreigabe::gibFreiDanach()
{
    if (freigabeGeplant)
        return;
    freigabeGeplant = true;
    QTimer::singleShot(0, this, [this] {
        freigabeGeplant = false;
        gibFrei();
    });
}

// A backing store smaller than its window makes Qt's next repaint of the window resize it
// and paint every widget anew.
void Speicherfreigabe::gibFrei()
{
    // A window being closed gives its store back anyway.
    if (verdeckt && fenster && fenster->isVisible() && fenster->backingStore() && !freigegeben())
        fenster->backingStore()->resize(QSize(1, 1));
}
