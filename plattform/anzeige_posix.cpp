// SPDX-License-Identifier: GPL-3.0-or-later
#include "anzeige.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

const std::string anfang = "Notenspiegel braucht eine grafische Oberfläche: keine Anzeige gefunden ";

// How long a display may take to answer: a server that accepts and then stays silent
// would otherwise hold the start for ever.
constexpr int frist = 2000;

bool xAntwortet()
{
    // xcb_connect has no time limit of its own; a thread that never comes back is left
    // behind, the program ends with the message anyway.
    auto antwort = std::make_shared<std::promise<bool>>();
    std::future<bool> ergebnis = antwort->get_future();
    std::thread([antwort] {
        xcb_connection_t *verbindung = xcb_connect(nullptr, nullptr);
        const bool ok = xcb_connection_has_error(verbindung) == 0;
        xcb_disconnect(verbindung);
        antwort->set_value(ok);
    }).detach();
    if (ergebnis.wait_for(std::chrono::milliseconds(frist)) != std::future_status::ready)
        return false;
    return ergebnis.get();
}

// Sends wl_display.sync on the fresh connection: a compositor answers with the callback's
// done event (and delete_id), a silent socket with nothing.
bool waylandSynchronisiert(int sockel)
{
    const quint32 anfrage[] = {1, (12u << 16) | 0u, 2};
    if (::send(sockel, anfrage, sizeof anfrage, MSG_NOSIGNAL) != ssize_t(sizeof anfrage))
        return false;
    pollfd warten{sockel, POLLIN, 0};
    int bereit = 0;
    do
        bereit = ::poll(&warten, 1, frist);
    while (bereit < 0 && errno == EINTR);
    if (bereit <= 0)
        return false;
    char antwort[64];
    return ::recv(sockel, antwort, sizeof antwort, MSG_DONTWAIT) > 0;
}

bool waylandAntwortet()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (!name.startsWith('/') && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return false;
    if (!name.startsWith('/'))
        name = qgetenv("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof adresse.sun_path)
        return false;
    std::memcpy(adresse.sun_path, name.constData(), size_t(name.size()));
    const int sockel = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sockel < 0)
        return false;
    const bool ok = ::connect(sockel, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) == 0
                    && waylandSynchronisiert(sockel);
    ::close(sockel);
    return ok;
}

// Why the display of one platform plugin can't be reached, or nothing when it can. Only
// xcb and wayland are asked: Qt aborts with its own English hint when they find no server.
std::optional<std::string> grund(const QByteArray &plattform)
{
    if (plattform.startsWith("wayland")) {
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return "WAYLAND_DISPLAY ist nicht gesetzt";
        if (!waylandAntwortet())
            return "WAYLAND_DISPLAY=" + qgetenv("WAYLAND_DISPLAY").toStdString() + " antwortet nicht";
        return std::nullopt;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return "DISPLAY ist nicht gesetzt";
    if (!xAntwortet())
        return "DISPLAY=" + qgetenv("DISPLAY").toStdString() + " antwortet nicht";
    return std::nullopt;
}

// The platforms Qt tries in turn: the user's own list, else native Wayland first where a
// Wayland display is named, then X.
QByteArray plattformen()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return qgetenv("QT_QPA_PLATFORM");
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
}

} // namespace

void waehlePlattform()
{
    // Xwayland's screen reads black, so it saves no better picture; it keeps the window's
    // place even under a panel, doesn't tell Qt the frame around it, and draws scaled
    // displays at ratio 1, blurred. Natively Qt knows the frame it draws itself.
    qputenv("QT_QPA_PLATFORM", plattformen());
}

std::optional<std::string> fehlendeAnzeige()
{
    const QByteArray liste = plattformen();
    // Qt tries the plugins of a fallback list in turn; the program starts if one can.
    std::string gruende;
    for (const QByteArray &eintrag : liste.split(';')) {
        const QByteArray plattform = eintrag.trimmed();
        if (!plattform.startsWith("xcb") && !plattform.startsWith("wayland"))
            return std::nullopt;
        const std::optional<std::string> fehlt = grund(plattform);
        if (!fehlt)
            return std::nullopt;
        gruende += (gruende.empty() ? "" : ", ") + *fehlt;
    }
    return anfang + "(" + gruende + ").";
}
