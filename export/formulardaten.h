// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

// The exam values that the filled-in form shows.
struct FormularDaten
{
    QString fach;
    QString stufe;
    QString kurs;
    QString lk;
    qint64 anzahl = 0;
    QString datum;
    qint64 fehlend = 0;
    QString durchschnittg;
    std::array<qint64, 6> anzahlen{};
    QString datumFormular;
};
