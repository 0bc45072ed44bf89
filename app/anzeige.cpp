#include "anzeige.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/xcb.h>

namespace {

const std::string anfang = "Notenspiegel braucht eine grafische Oberfläche: keine Anzeige gefunden ";

// Qt takes xcb when no platform is named and no Wayland display is at hand, or when told so.
bool nimmtXcb()
{
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (plattform.isEmpty())
        return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return plattform == "xcb" || plattform.startsWith("xcb:");
}

bool xAntwortet()
{
    xcb_connection_t *verbindung = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(verbindung) == 0;
    xcb_disconnect(verbindung);
    return ok;
}

} // namespace

std::optional<std::string> fehlendeAnzeige()
{
    if (nimmtXcb() && qEnvironmentVariableIsEmpty("DISPLAY"))
        return anfang + "(DISPLAY ist nicht gesetzt).";
    if (nimmtXcb() && !qEnvironmentVariableIsEmpty("DISPLAY") && !xAntwortet())
        return anfang + "(DISPLAY=" + qgetenv("DISPLAY").toStdString() + " antwortet nicht).";
    return std::nullopt;
}
