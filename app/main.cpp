#include "deutsch.h"
#include "klausur.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // Say in one line what is missing instead of the toolkit's abort without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("Notenspiegel braucht eine grafische Oberfläche: keine Anzeige gefunden "
                   "(DISPLAY ist nicht gesetzt).\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notenspiegel"));
    ladeQtDeutsch(&app);
    Klausur klausur;
    return EXIT_SUCCESS;
}
