// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// A folder named the way the teacher knows it from the file manager: "~/Dokumente/Notenspiegel"
// on Linux, "Dokumente\Notenspiegel" in Windows' Explorer, a stick's "E:\Notenspiegel".

// A folder the system shows under a name of its own, and the folders below it with that name
// in front: the home folder as "~", Windows' Documents known folder as "Dokumente".
struct Ordnerkuerzel
{
    QString pfad; // with "/" between its parts
    QString name;
};

// How one system writes a folder for a person.
struct Ordnerschreibweise
{
    QList<Ordnerkuerzel> kuerzel; // the first that holds the folder names it
    QChar trenner = u'/';
    Qt::CaseSensitivity gross = Qt::CaseSensitive;
};

// The folder (an absolute path with "/" between its parts) as the teacher knows it.
QString ordnerName(const QString &ordner, const Ordnerschreibweise &schreibweise);

// This system's way, with this user's folders.
Ordnerschreibweise ordnerschreibweise();
