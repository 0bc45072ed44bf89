// SPDX-License-Identifier: GPL-3.0-or-later
#include "ordnername.h"

#include <QDir>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

Ordnerschreibweise ordnerschreibweise()
{
    // The known folder, wherever a school or OneDrive moved it: Explorer calls it "Dokumente".
    Ordnerschreibweise s;
    s.trenner = u'\\';
    s.gross = Qt::CaseInsensitive;
    PWSTR pfad = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DONT_VERIFY, nullptr, &pfad)) && pfad)
        s.kuerzel.append({QDir::fromNativeSeparators(QString::fromWCharArray(pfad)), QStringLiteral("Dokumente")});
    CoTaskMemFree(pfad);
    return s;
}
