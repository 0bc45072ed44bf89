// SPDX-License-Identifier: GPL-3.0-or-later
#include "zwischendateien.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// Short, so that the temporary fits wherever the final name fits; the dot hides it on Linux.
constexpr QLatin1String anfang(".notenspiegel-");
constexpr qsizetype zeichenzahl = 8;
constexpr QLatin1String zeichen("abcdefghijklmnopqrstuvwxyz0123456789");

} // namespace

QString neuerZwischenname()
{
    QString name = anfang;
    for (qsizetype i = 0; i < zeichenzahl; ++i)
        name += zeichen[QRandomGenerator::global()->bounded(int(zeichen.size()))];
    return name;
}

bool istZwischenname(QStringView name)
{
    return name.size() == anfang.size() + zeichenzahl && name.startsWith(anfang)
           && std::all_of(name.begin() + anfang.size(), name.end(), [](QChar c) { return zeichen.contains(c); });
}

int entferneZwischendateien(const QString &ordner)
{
    const QDateTime grenze = QDateTime::currentDateTimeUtc().addSecs(
            -std::chrono::duration_cast<std::chrono::seconds>(zwischendateiAlter).count());
    int entfernt = 0;
    const QFileInfoList eintraege =
            QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &eintrag : eintraege) {
        if (!istZwischenname(eintrag.fileName()))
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
