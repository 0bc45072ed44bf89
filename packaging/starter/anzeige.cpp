// SPDX-License-Identifier: GPL-3.0-or-later
#include "anzeige.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Tests for a display by opening a connection and closing it again at once. anzeigeVorhanden lets
// the start of QT_QPA_PLATFORM choose the probe; when that is empty it tries Wayland first, then
// X. Either probe fails straight away if its own display variable is empty.
bool xServerAntwortet()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t *verbindung = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, so the error is queried and the object
    // released in both cases.
    const bool verbunden = xcb_connection_has_error(verbindung) == 0;
    xcb_disconnect(verbindung);
    return verbunden;
}

bool waylandAntwortet()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return false;
    // A relative name such as wayland-0 lies in the runtime folder.
    if (!name.startsWith('/')) {
        const QByteArray laufzeit = qgetenv("XDG_RUNTIME_DIR");
        if (laufzeit.isEmpty())
            return false;
        name = laufzeit + '/' + name;
    }
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // Equal length is refused too, keeping room for the terminating zero that the zeroed struct
    // supplies.
    if (size_t(name.size()) >= sizeof adresse.sun_path)
        return false;
    std::memcpy(adresse.sun_path, name.constData(), size_t(name.size()));
    const int sockel = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sockel < 0)
        return false;
    const bool verbunden = ::connect(sockel, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) == 0;
    ::close(sockel);
    return verbunden;
}

} // namespace

bool anzeigeVorhanden()
{
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (plattform.startsWith("xcb"))
        return xServerAntwortet();
    if (plattform.startsWith("wayland"))
        return waylandAntwortet();
    // Any other platform named here (offscreen, vnc, eglfs …) is the user's explicit choice.
    if (!plattform.isEmpty())
        return true;
    return waylandAntwortet() || xServerAntwortet();
}
