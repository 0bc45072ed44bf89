// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formulardaten.h"

#include <QList>
#include <QString>

// One text line of the form, placed by the left end of its baseline (millimetres from the top-left).
struct TextPlatz
{
    double xMm = 0;
    double yMm = 0;
    QString text;
};

// Counts right-aligned to two characters: " 5", "12", "-3".
QString zweistellig(qint64 anzahl);

// The form's texts in writing order: 15, or 14 when the subject begins with "_".
QList<TextPlatz> formularTexte(const FormularDaten &daten);
