// SPDX-License-Identifier: GPL-3.0-or-later
#include "anzeige.h"
#include "deutsch.h"
#include "klausur.h"
#include "schriftvorlauf.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // A Wayland desktop gets native Wayland windows, and Xwayland only where those can't
    // start. Xwayland's screen reads black, so it saves no better picture; it keeps the
    // window's place even under a panel, doesn't tell Qt the frame around it, and draws
    // scaled displays at ratio 1, blurred. Natively Qt knows the frame it draws itself.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");

    // Say in one line what is missing instead of the toolkit's abort without a display.
    if (const std::optional<std::string> fehlt = fehlendeAnzeige()) {
        std::fprintf(stderr, "%s\n", fehlt->c_str());
        return EXIT_FAILURE;
    }

    Schriftvorlauf schriften;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notenspiegel"));
    ladeQtDeutsch(&app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.notenspiegel"));
    schriften.abwarten();
    Klausur klausur;
    return EXIT_SUCCESS;
}
