// SPDX-License-Identifier: GPL-3.0-or-later
#include "pruefung.h"

#include "formularfelder.h"
#include "ganzezahl.h"

#include <numeric>

namespace {

// Where a number field's parsed value goes; the six counts follow one another in Feld.
qint64 &zahlIn(Abgabe &a, Feld feld)
{
    switch (feld) {
    case Feld::anzahl:
        return a.anzahl;
    case Feld::fehlend:
        return a.fehlend;
    default:
        return a.noten[std::size_t(feld) - std::size_t(Feld::note1)];
    }
}

} // namespace

Pruefung pruefeEingaben(const Rohwerte &roh)
{
    Abgabe a;
    a.lk = roh[Feld::lk];
    a.stufe = roh[Feld::stufe];
    a.kurs = roh[Feld::kurs];
    a.datum = roh[Feld::datum];
    a.datumFormular = roh[Feld::datumFormular];
    a.fach = roh.fach;
    a.logo = roh[Feld::logo];
    a.slider = roh.slider;
    a.intkv = roh.intkv;

    // The form's order, which reads the six counts, then students, then absent.
    for (const Feldangabe &feld : formularfelder) {
        if (!feld.zahl)
            continue;
        const GanzeZahl zahl = leseGanzeZahl(roh[feld.feld]);
        if (zahl.art == GanzeZahl::KeineZahl)
            return {std::nullopt, QStringLiteral("Geben Sie im Feld „%1“ eine ganze Zahl ein.")
                                          .arg(feldname(feld.beschriftung))};
        if (zahl.art == GanzeZahl::ZuGross)
            return {std::nullopt, QStringLiteral("Die Zahl im Feld „%1“ ist zu groß.").arg(feldname(feld.beschriftung))};
        zahlIn(a, feld.feld) = zahl.wert;
    }

    const qint64 summe = std::accumulate(a.noten.begin(), a.noten.end(), qint64(0));
    if (summe == 0)
        return {std::nullopt, QStringLiteral("Geben Sie die Noten ein.")};
    if (a.fach.startsWith(u"BITTE"))
        return {std::nullopt, QStringLiteral("Wählen Sie ein Fach aus.")};
    if (a.lk.isEmpty())
        return {std::nullopt, QStringLiteral("Geben Sie den Namen der Lehrkraft ein.")};
    if (a.stufe.isEmpty())
        return {std::nullopt, QStringLiteral("Geben Sie die Stufe ein.")};
    if (a.kurs.isEmpty())
        return {std::nullopt, QStringLiteral("Geben Sie den Kurs ein.")};
    if (a.anzahl == 0)
        return {std::nullopt, QStringLiteral("Geben Sie die SuS-Anzahl ein.")};
    if (summe + a.fehlend != a.anzahl)
        return {std::nullopt, QStringLiteral("Prüfen Sie die Anzahl an Noten, SuS und Fehlenden.")};
    return {a, QString()};
}
