// SPDX-License-Identifier: GPL-3.0-or-later
#include "laufzeichen.h"

#include <windows.h>

void halteLaufzeichen()
{
    // The name the installer asks for (packaging/windows/notenspiegel.nsi); the handle stays
    // open until the process ends, and Windows closes it then, also after a crash.
    CreateMutexW(nullptr, FALSE, L"Notenspiegel.laeuft");
}
