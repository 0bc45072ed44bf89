// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Makes user-typed text safe as one file name in the working folder:
// "/" and "\" become "-", control, format and separator characters (Cc, Cf, Zl, Zp) and
// characters the file system refuses become "_", and "." or ".." can't name a folder.
QString sichererDateiname(const QString &name);

// Longest name in bytes: file systems allow 255, and a temporary name must fit beside it.
inline constexpr qsizetype maxDateinameBytes = 200;

// Picture name: the heading with every blank replaced by "_", plus ".png"; names longer
// than maxDateinameBytes are cut before the ending, the same way for the same heading.
QString bildDateiname(const QString &ueberschr);

// "Formular_" + fach + "_" + stufe + "_" + kurs + ".pdf", cut like the picture's name.
QString formularDateiname(const QString &fach, const QString &stufe, const QString &kurs);
