// SPDX-License-Identifier: GPL-3.0-or-later
#include "schriftvorlauf.h"

#include <fontconfig/fontconfig.h>

// The same call Qt makes first: the system's configuration and font caches, nothing private.
Schriftvorlauf::Schriftvorlauf() : faden([] { FcInit(); }) { }

Schriftvorlauf::~Schriftvorlauf()
{
    abwarten();
}

void Schriftvorlauf::abwarten()
{
    if (faden.joinable())
        faden.join();
}
