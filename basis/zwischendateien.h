// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>

// How long a temporary file of the checked write must have stood unchanged before it counts as
// left over: a save writes its temporary at once and renames it right after the flush, which
// takes seconds even on a slow stick, so one younger than this may be another running
// instance's save in progress.
inline constexpr std::chrono::minutes zwischendateiAlter{10};

// A fresh name for a temporary file of the checked write: ".notenspiegel-" and eight random
// characters of a–z and 0–9.
QString neuerZwischenname();

// Whether `name` is one that neuerZwischenname() gives: the launcher's marker
// ".notenspiegel-eingerichtet" and every other name are not.
bool istZwischenname(QStringView name);

// Removes what saves that were killed between writing and renaming left in `ordner`: plain
// files with a temporary's name, untouched for zwischendateiAlter. Links, folders and every
// other name stay. Returns how many were removed.
int entferneZwischendateien(const QString &ordner);
