// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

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

// The German sentence why the home folder can't be used: HOME unset, empty or not a full path;
// on Windows no Documents folder for the account. Nothing when it can.
std::optional<QString> fehlendesHeim();

// The working folder: "Notenspiegel" in the user's documents folder (~/Dokumente on a German
// desktop), or in ~/Documents where the desktop names no full path for it; on Windows in the
// Documents known folder, wherever it was redirected. Empty when fehlendesHeim() says why not.
QString arbeitsordner();

// The German sentence why the program can't be started in this working folder although it
// could be created; nothing when it can. Windows starts no program in a folder whose path is
// longer than 258 characters.
std::optional<QString> ungeeigneterArbeitsordner(const QString &ordner);

// Creates the folder (and its parents) when missing and copies the shipped form template and
// logo from vorlagen into it where the folder has none of its own. Never replaces a file; the
// logo is copied only while the folder has not been set up before. Only the template is needed:
// a folder that takes neither the logo nor the marker (read-only, say) still counts as set up.
// When it fails, the folders it created go again, so that a full disk leaves no empty folder.
Einrichtung richteArbeitsordnerEin(const QString &ordner, const QString &vorlagen);
