// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "abgabe.h"

#include <QString>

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
    Anzahlen anzahlen{};
    QString datumFormular;
};

// What the form shows of a submitted exam whose average has the grade class durchschnittg.
FormularDaten formularDaten(const Abgabe &abgabe, const QString &durchschnittg);
