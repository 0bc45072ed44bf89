// SPDX-License-Identifier: GPL-3.0-or-later
#include "anzeige.h"
#include "arbeitsordner.h"
#include "laufzeichen.h"
#include "programmstart.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

namespace {

// Standard error always, for a terminal or the session's log; a message box too where the
// teacher, who started the program from the menu, can see one.
int melde(int argc, char *argv[], bool anzeige, const QString &text)
{
    std::fprintf(stderr, "notenspiegel-starten: %s\n", text.toLocal8Bit().constData());
    if (anzeige) {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Notenspiegel"));
        QApplication::setDesktopFileName(QStringLiteral("org.example.notenspiegel"));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Notenspiegel"),
                        QStringLiteral("Notenspiegel kann nicht gestartet werden."), QMessageBox::Ok);
        box.setInformativeText(text);
        box.exec();
    }
    return EXIT_FAILURE;
}

} // namespace

// notenspiegel-starten: the menu entry's command. Sets up the working folder in the documents
// folder and starts the program there; says in German why when it can't.
int main(int argc, char *argv[])
{
    // On Windows the launcher waits for the program: it too is a file an update would replace.
    halteLaufzeichen();
    // Nothing is created before it is known where a message could be shown.
    const bool anzeige = !fehlendeAnzeige();
    if (!anzeige)
        return melde(argc, argv, false,
                     QStringLiteral("Keine grafische Anzeige gefunden: Notenspiegel braucht einen Desktop "
                                    "(DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt oder antwortet nicht). "
                                    "Es wurde nichts angelegt."));

    if (const std::optional<QString> fehlt = fehlendesHeim())
        return melde(argc, argv, anzeige, *fehlt);
    const QString ordner = arbeitsordner();
    if (const std::optional<QString> ungeeignet = ungeeigneterArbeitsordner(ordner))
        return melde(argc, argv, anzeige, *ungeeignet);

    // The program and its shipped files lie beside this launcher wherever it was installed.
    const QString hier = eigenerOrdner();
    const auto [programm, vorlagen] = mitgeliefert(hier);
    if (hier.isEmpty() || !QFileInfo(programm).isExecutable())
        return melde(argc, argv, anzeige,
                     QStringLiteral("Das Programm „%1“ fehlt. Bitte installieren Sie Notenspiegel neu.")
                             .arg(QDir::toNativeSeparators(programm)));

    const Einrichtung einrichtung = richteArbeitsordnerEin(ordner, vorlagen);
    if (!einrichtung.gelungen)
        return melde(argc, argv, anzeige, einrichtung.meldung);

    return melde(argc, argv, anzeige, starteProgramm(programm, ordner, argc, argv));
}
