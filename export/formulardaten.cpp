// SPDX-License-Identifier: GPL-3.0-or-later
#include "formulardaten.h"

FormularDaten formularDaten(const Abgabe &abgabe, const QString &durchschnittg)
{
    return {.fach = abgabe.fach,
            .stufe = abgabe.stufe,
            .kurs = abgabe.kurs,
            .lk = abgabe.lk,
            .anzahl = abgabe.anzahl,
            .datum = abgabe.datum,
            .fehlend = abgabe.fehlend,
            .durchschnittg = durchschnittg,
            .anzahlen = abgabe.noten,
            .datumFormular = abgabe.datumFormular};
}
