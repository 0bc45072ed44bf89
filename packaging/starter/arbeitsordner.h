// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the launcher did to the working folder: nothing to report, or the German sentence that
// tells the teacher what stands in the way.
struct Einrichtung
{
    bool gelungen = false;
    QString meldung;
};

// The marker file that says the folder has been set up, so that a logo the teacher deleted is
// not brought back.
inline const QString markierungsdatei = QStringLiteral(".notenspiegel-eingerichtet");

// The working folder: "Notenspiegel" in the user's documents folder (~/Dokumente on a German
// desktop; on Windows the Documents known folder, wherever it was redirected). Empty when the
// system can't name that folder; unbekannterArbeitsordner() then says why.
QString arbeitsordner();
QString unbekannterArbeitsordner();

// Creates the folder (and its parents) when missing and copies the shipped form template and
// logo from vorlagen into it where the folder has none of its own. Never replaces a file; the
// logo is copied only while the folder has not been set up before.
Einrichtung richteArbeitsordnerEin(const QString &ordner, const QString &vorlagen);
