// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How the launcher hands over to the program, which each system does its own way.

// The folder the launcher itself was started from; empty when the system can't tell.
QString eigenerOrdner();

// Where the installation keeps the program and the shipped template and logo, seen from the
// launcher's folder.
struct Mitgeliefert
{
    QString programm;
    QString vorlagen;
};
Mitgeliefert mitgeliefert(const QString &hier);

// Runs the program in `ordner` with the launcher's arguments, in place of the launcher. Returns
// only when that fails, with the German sentence that says why.
QString starteProgramm(const QString &programm, const QString &ordner, int argc, char *argv[]);
