// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "abgabe.h"

#include <QString>

#include <optional>

// What the chart says in words: the share of grades 5 and 6, which decides in many states
// whether an exam needs the principal's approval, the grade the pie's marker points at, and the
// whole chart as one spoken sentence.

struct FuenfenUndSechsen
{
    bool zeigen = false; // only where the six counts sum to more than 0
    qint64 anzahl = 0;   // count of grades 5 and 6
    qint64 gesamt = 0;   // sum of all six counts
    qint64 prozent = 0;  // anzahl / gesamt in whole per cent, a half rounded up
    bool mehrAlsDrittel = false;
    QString zeile;       // "Noten 5 und 6: 4 von 25 (16 %)"
    QString hinweis;     // " – mehr als ein Drittel", or empty
};

FuenfenUndSechsen fuenfenUndSechsen(const Anzahlen &anzahlen);

// The median: the grade whose slice the marker at 9 o'clock points into, where the running sum
// of the slices reaches half of all students. Where half falls on the edge between two slices,
// the grades on both sides. None where a count is negative or all are 0.
struct Median
{
    int untere = 0; // grades 1 to 6; the same twice inside one slice
    int obere = 0;
};

std::optional<Median> median(const Anzahlen &anzahlen);

// "Median: Note 3", or "Median: zwischen Note 1 und Note 5" on an edge.
QString mediantext(const Median &median);

// "Mathematik 10 b (12.03.2024) KRÜ. Note 1: 2, … Note 6: 1. Durchschnitt 3,24, Notenstufe III.
// Median: Note 3. Noten 5 und 6: 4 von 25, 16 Prozent." with the average's two decimals of the
// caption.
QString vorlesetext(const QString &ueberschr, const Anzahlen &anzahlen, double durchschnitt,
                    const QString &durchschnittg);
