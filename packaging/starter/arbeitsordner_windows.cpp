// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbeitsordner.h"

#include <QDir>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

QString arbeitsordner()
{
    // The known folder, not %USERPROFILE%\Documents: a school or OneDrive may have moved it. It
    // is not checked here; a missing one is created like the working folder, or named in a message.
    PWSTR pfad = nullptr;
    QString dokumente;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DONT_VERIFY, nullptr, &pfad)) && pfad)
        dokumente = QDir::fromNativeSeparators(QString::fromWCharArray(pfad));
    CoTaskMemFree(pfad);
    return dokumente.isEmpty() ? QString() : QDir::cleanPath(dokumente + QStringLiteral("/Notenspiegel"));
}

QString unbekannterArbeitsordner()
{
    return QStringLiteral("Windows nennt für Ihr Benutzerkonto keinen Ordner „Dokumente“.");
}
