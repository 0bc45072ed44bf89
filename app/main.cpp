// SPDX-License-Identifier: GPL-3.0-or-later
#include "anzeige.h"
#include "dateischreiben.h"
#include "deutsch.h"
#include "klausur.h"
#include "laufzeichen.h"
#include "taskleiste.h"
#include "zwischendateien.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // An update or uninstall waits while the program runs, instead of leaving it half replaced.
    halteLaufzeichen();
    waehlePlattform();
    // Say in one line what is missing instead of the toolkit's abort without a display.
    if (const std::optional<std::string> fehlt = fehlendeAnzeige()) {
        std::fprintf(stderr, "%s\n", fehlt->c_str());
        return EXIT_FAILURE;
    }

    // Temporaries of a save killed before its rename would stay for good beside the files.
    entferneZwischendateien(QStringLiteral("."));
    entferneZwischendateien(aeltereFassungen);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notenspiegel"));
    ladeQtDeutsch(&app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.notenspiegel"));
    meldeFensterBeiTaskleisteAn(app);
    Klausur klausur;
    return EXIT_SUCCESS;
}
