/*
 * Supplies one fixed set of form values, returned by value, so a caller can change its copy
 * without affecting others.
 */
#pragma once

#include "formulardaten.h"

// The worked example's form values: Mathematik 10 b, KRÜ, 27 students, 2 absent.
inline FormularDaten beispielDaten()
{
    FormularDaten daten;
    daten.fach = QStringLiteral("Mathematik");
    daten.stufe = QStringLiteral("10");
    daten.kurs = QStringLiteral("b");
    daten.lk = QStringLiteral("KRÜ");
    daten.anzahl = 27;
    daten.datum = QStringLiteral("12.03.2024");
    daten.fehlend = 2;
    daten.durchschnittg = QStringLiteral("III");
    // The six counts add up to 25, the 27 students less the 2 absent.
    daten.anzahlen = {2, 5, 8, 6, 3, 1};
    daten.datumFormular = QStringLiteral("15.03.2024");
    return daten;
}
