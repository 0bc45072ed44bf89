// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstddef>

// School grades run from 1 to 6: the grade table, the form's count fields, the pie's slices,
// the bars and the form's count texts all have one entry per grade.
inline constexpr std::size_t notenzahl = 6;

// Counts of grades 1 to 6.
using Anzahlen = std::array<qint64, notenzahl>;

// One submitted exam: the form's values once they have passed the checks, numbers parsed,
// texts as typed. The form hands it to the chart, the chart to the last-input file and the PDF.
struct Abgabe
{
    Anzahlen noten{};
    QString lk;
    QString stufe;
    QString kurs;
    qint64 anzahl = 0;
    qint64 fehlend = 0;
    QString datum;
    QString datumFormular;
    QString fach;
    QString logo;
    int slider = 100; // scale in per cent
    int intkv = 0;    // chart background: 0 black, 1 white

    double size() const { return slider / 100.0; }
};
