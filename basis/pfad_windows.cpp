// SPDX-License-Identifier: GPL-3.0-or-later
#include "pfad_windows.h"

#include <QDir>
#include <QFileInfo>

std::wstring windowsPfad(const QString &pfad)
{
    // Devices (\\.\NUL) and paths that already lift the limit stay as they are.
    const QString nativ = QDir::toNativeSeparators(pfad);
    if (nativ.startsWith(QStringLiteral("\\\\?\\")) || nativ.startsWith(QStringLiteral("\\\\.\\")))
        return nativ.toStdWString();
    QString voll = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(pfad).absoluteFilePath()));
    if (voll.startsWith(QStringLiteral("\\\\")))
        voll = QStringLiteral("\\\\?\\UNC\\") + voll.mid(2);
    else
        voll = QStringLiteral("\\\\?\\") + voll;
    return voll.toStdWString();
}

std::wstring windowsPfad(const QString &ordner, const QString &name)
{
    return windowsPfad(QDir(ordner).filePath(name));
}
