// SPDX-License-Identifier: GPL-3.0-or-later
#include "laufzeichen.h"

#include <windows.h>
#include <sddl.h>

void halteLaufzeichen()
{
    // The name the installer asks for (packaging/windows/notenspiegel.nsi). In the global namespace,
    // so that an installer running as SYSTEM or in another session sees it, and open to everyone
    // for waiting on it: an installer elevated with an administrator's own account would otherwise
    // be denied and take the program for closed. The handle stays open until the process ends,
    // and Windows closes it then, also after a crash.
    PSECURITY_DESCRIPTOR schutz = nullptr;
    SECURITY_ATTRIBUTES attribute{sizeof attribute, nullptr, FALSE};
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;0x00100001;;;WD)(A;;GA;;;OW)", SDDL_REVISION_1,
                                                             &schutz, nullptr))
        attribute.lpSecurityDescriptor = schutz;
    if (!CreateMutexW(&attribute, FALSE, L"Global\\Notenspiegel.laeuft"))
        CreateMutexW(nullptr, FALSE, L"Notenspiegel.laeuft");
    LocalFree(schutz);
}
