#pragma once

#include <QString>

// Makes user-typed text safe as one file name in the working folder:
// "/" and "\" become "-", control characters and characters the file system
// refuses become "_", and "." or ".." can't name a folder.
QString sichererDateiname(const QString &name);

// Picture name: the heading with every blank replaced by "_", plus ".png".
QString bildDateiname(const QString &ueberschr);

// "Formular_" + fach + "_" + stufe + "_" + kurs + ".pdf".
QString formularDateiname(const QString &fach, const QString &stufe, const QString &kurs);
