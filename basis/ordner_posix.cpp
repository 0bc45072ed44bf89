// SPDX-License-Identifier: GPL-3.0-or-later
#include "ordner.h"

#include "dateifehler.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

Eintragsart eintragsart(const QString &pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return Eintragsart::fehlt;
    if (::stat(name.constData(), &info) != 0)
        return Eintragsart::insLeere;
    return S_ISDIR(info.st_mode) ? Eintragsart::ordner : Eintragsart::anderes;
}

std::optional<QString> legeOrdnerAn(const QString &pfad)
{
    if (::mkdir(QFile::encodeName(pfad).constData(), 0777) != 0 && errno != EEXIST)
        return dateiFehlerGrund(errno);
    return std::nullopt;
}
