// SPDX-License-Identifier: GPL-3.0-or-later
#include "zwischendateien.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

int entferneZwischendateien(const QString &ordner)
{
    // Exactly the names the checked write gives its temporaries.
    static const QRegularExpression muster(QStringLiteral("^\\.notenspiegel-[a-z0-9]{8}$"));
    const QDateTime grenze = QDateTime::currentDateTimeUtc().addSecs(
            -std::chrono::duration_cast<std::chrono::seconds>(zwischendateiAlter).count());
    int entfernt = 0;
    const QFileInfoList eintraege =
            QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &eintrag : eintraege) {
        if (!muster.match(eintrag.fileName()).hasMatch())
            continue;
        // Asked again for this one entry, so that a link or folder put there meanwhile stays.
        const QFileInfo jetzt(eintrag.absoluteFilePath());
        if (jetzt.isSymLink() || jetzt.isJunction() || !jetzt.isFile() || jetzt.lastModified().toUTC() > grenze)
            continue;
        if (QFile::remove(jetzt.absoluteFilePath()))
            ++entfernt;
    }
    return entfernt;
}
