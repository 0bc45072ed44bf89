// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "masse.h"

#include <QPointF>
#include <QString>

// The heading text: "fach stufe kurs (datum) lk", without the brackets when datum is empty,
// on one line: line and paragraph breaks in the values become blanks.
QString ueberschrift(const QString &fach, const QString &stufe, const QString &kurs,
                     const QString &datum, const QString &lk);

// Centre of the heading: (half width, floor(abstand / 2)).
QPointF ueberschriftPunkt(const Masse &masse);

// 2 * schriftgroesse - 4 points.
int ueberschriftGroesse(const Masse &masse);
