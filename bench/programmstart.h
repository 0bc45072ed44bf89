// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>

class Klausur;
class MessAnwendung;

// What a measured process gets from the start: the application, the form built but not yet
// shown, and when the application and the form were ready (jetztNs()).
struct Programmstart
{
    MessAnwendung &app;
    Klausur &klausur;
    qint64 appNs = 0;
    qint64 formularNs = 0;
};

// Starts the way the program's main does, up to the built form, then runs weiter and returns
// its exit status. The one place of the harness that repeats the program's start.
int starteWieDasProgramm(int argc, char **argv, const std::function<int(Programmstart &)> &weiter);
