// SPDX-License-Identifier: GPL-3.0-or-later
#include "ueberschrift.h"

#include "einzeilig.h"

#include <cmath>

// Joins the exam's details into the chart's one-line heading and derives its position and font
// size from the measures, so both follow the chart's scale.
QString ueberschrift(const QString &fach, const QString &stufe, const QString &kurs,
                     const QString &datum, const QString &lk)
{
    const QString anfang = fach + QLatin1Char(' ') + stufe + QLatin1Char(' ') + kurs;
    if (datum.isEmpty())
        return einzeilig(anfang + QLatin1Char(' ') + lk);
    return einzeilig(anfang + QStringLiteral(" (") + datum + QStringLiteral(") ") + lk);
}

QPointF ueberschriftPunkt(const Masse &masse)
{
    return QPointF(masse.halbeBreite, std::floor(masse.abstand / 2));
}

int ueberschriftGroesse(const Masse &masse)
{
    // Font sizes 18, 16 and 14 give 32, 28 and 24.
    return 2 * masse.schriftgroesse - 4;
}
