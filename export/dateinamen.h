// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Makes user-typed text safe as one file name in the working folder, the same on every system:
// "/" and "\" become "-", control, format and separator characters (Cc, Cf, Zl, Zp) and
// characters the file system refuses become "_"; a trailing dot or blank becomes "_", so "." or
// ".." can't name a folder; a leading dot becomes "_", so that no name is hidden; a name Windows reserves for a device (CON, PRN, AUX, NUL, COM1–COM9,
// LPT1–LPT9, in any case, with any ending) gets "_" after it: "con.png" → "con_.png".
QString sichererDateiname(const QString &name);

// Longest name in bytes: file systems allow 255, and a temporary name must fit beside it, as
// must the name of a kept older version, which adds its time (" (2024-03-12 10.15, 2)").
inline constexpr qsizetype maxDateinameBytes = 200;

// Picture name: the heading with every blank replaced by "_" ("_" for an empty one), plus ".png"; names longer
// than maxDateinameBytes are cut before the ending, the same way for the same heading.
QString bildDateiname(const QString &ueberschr);

// "Formular_" + fach + "_" + stufe + "_" + kurs + ".pdf", cut like the picture's name.
QString formularDateiname(const QString &fach, const QString &stufe, const QString &kurs);
