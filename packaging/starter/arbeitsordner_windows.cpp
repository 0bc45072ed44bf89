// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbeitsordner.h"

#include <QDir>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace {

// The known folder, not %USERPROFILE%\Documents: a school or OneDrive may have moved it. It is
// not checked here; a missing one is created like the working folder, or named in a message.
QString dokumente()
{
    PWSTR pfad = nullptr;
    QString ordner;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DONT_VERIFY, nullptr, &pfad)) && pfad)
        ordner = QDir::fromNativeSeparators(QString::fromWCharArray(pfad));
    CoTaskMemFree(pfad);
    return QDir::isAbsolutePath(ordner) ? ordner : QString();
}

} // namespace

std::optional<QString> fehlendesHeim()
{
    if (dokumente().isEmpty())
        return QStringLiteral("Windows nennt für Ihr Benutzerkonto keinen Ordner „Dokumente“.");
    return std::nullopt;
}

QString arbeitsordner()
{
    const QString ordner = dokumente();
    return ordner.isEmpty() ? QString() : QDir::cleanPath(ordner + QStringLiteral("/Notenspiegel"));
}

std::optional<QString> ungeeigneterArbeitsordner(const QString &ordner)
{
    // CreateProcessW fails for a current folder longer than MAX_PATH, long paths or not, and
    // SetCurrentDirectoryW counts the backslash it appends and the closing zero.
    constexpr qsizetype hoechstens = MAX_PATH - 2;
    const QString gezeigt = QDir::toNativeSeparators(ordner);
    if (gezeigt.size() <= hoechstens)
        return std::nullopt;
    return QStringLiteral("Der Pfad des Ordners „%1“ ist %2 Zeichen lang. Windows startet Programme nur in Ordnern "
                          "mit höchstens %3 Zeichen. Bitte legen Sie den Ordner „Dokumente“ an einen Ort mit "
                          "kürzerem Pfad (Explorer: Rechtsklick auf „Dokumente“ → Eigenschaften → Pfad) oder "
                          "nutzen Sie die portable Fassung auf einem USB-Stick. Es wurde nichts angelegt.")
            .arg(gezeigt)
            .arg(gezeigt.size())
            .arg(hoechstens);
}
