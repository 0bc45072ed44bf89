// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The English words of the system's and Qt's file error texts ("No space left on device",
// "Permission denied", "Existing file … is not writable", "Unknown error", …) that a
// message of the program might repeat. File names in „…“ are left out: they are typed text.
inline QStringList englischeWoerter(QString meldung)
{
    static const QStringList englisch{
        "a", "access", "argument", "available", "busy", "cannot", "could", "denied", "device",
        "directory", "disk", "error", "exceeded", "existing", "exists", "failed", "file",
        "filename", "input", "is", "left", "long", "memory", "no", "not", "of", "on", "only",
        "open", "operation", "output", "permission", "permitted", "quota", "read", "refers",
        "resource", "space", "such", "the", "to", "too", "unable", "unknown", "writable", "write",
    };
    static const QRegularExpression dateiname(QStringLiteral("„[^“]*“"));
    static const QRegularExpression trenner(QStringLiteral("[^\\p{L}]+"));
    meldung.remove(dateiname);
    QStringList gefunden;
    for (const QString &wort : meldung.split(trenner, Qt::SkipEmptyParts)) {
        if (englisch.contains(wort.toLower()))
            gefunden << wort;
    }
    return gefunden;
}
