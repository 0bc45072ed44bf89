// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmstart.h"

#include "deutsch.h"
#include "klausur.h"
#include "messung.h"

#include <QApplication>
#include <QGuiApplication>

int starteWieDasProgramm(int argc, char **argv, const std::function<int(Programmstart &)> &weiter)
{
    // The steps of app/main.cpp after its display check, in its order, with the application
    // that notes when a window is painted in place of QApplication.
    MessAnwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notenspiegel"));
    ladeQtDeutsch(&app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.notenspiegel"));
    const qint64 appNs = jetztNs();
    // Built without its loop: the measured process shows it and runs the loops.
    Klausur klausur(false);
    Programmstart start{app, klausur, appNs, jetztNs()};
    return weiter(start);
}
