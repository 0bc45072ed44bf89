// SPDX-License-Identifier: GPL-3.0-or-later
#include "pruefung.h"

#include "ganzezahl.h"

#include <numeric>

namespace {

struct Zahlfeld
{
    const QString *text;
    qint64 *ziel;
    QString label;
};

} // namespace

Pruefung pruefeEingaben(const Rohwerte &roh)
{
    Abgabe a;
    a.lk = roh.lk;
    a.stufe = roh.stufe;
    a.kurs = roh.kurs;
    a.datum = roh.datum;
    a.datumFormular = roh.datumFormular;
    a.fach = roh.fach;
    a.logo = roh.logo;
    a.slider = roh.slider;
    a.intkv = roh.intkv;

    // Reading order of the form: the six counts, then students, then absent.
    const std::array<Zahlfeld, 8> zahlfelder{{
        {&roh.noten[0], &a.noten[0], QStringLiteral("Anzahl 1en")},
        {&roh.noten[1], &a.noten[1], QStringLiteral("Anzahl 2en")},
        {&roh.noten[2], &a.noten[2], QStringLiteral("Anzahl 3en")},
        {&roh.noten[3], &a.noten[3], QStringLiteral("Anzahl 4en")},
        {&roh.noten[4], &a.noten[4], QStringLiteral("Anzahl 5en")},
        {&roh.noten[5], &a.noten[5], QStringLiteral("Anzahl 6en")},
        {&roh.anzahl, &a.anzahl, QStringLiteral("Anzahl SuS")},
        {&roh.fehlend, &a.fehlend, QStringLiteral("gefehlt")},
    }};
    for (const Zahlfeld &feld : zahlfelder) {
        const GanzeZahl zahl = leseGanzeZahl(*feld.text);
        if (zahl.art == GanzeZahl::KeineZahl)
            return {std::nullopt,
                    QStringLiteral("Geben Sie im Feld „%1“ eine ganze Zahl ein.").arg(feld.label)};
        if (zahl.art == GanzeZahl::ZuGross)
            return {std::nullopt,
                    QStringLiteral("Die Zahl im Feld „%1“ ist zu groß.").arg(feld.label)};
        *feld.ziel = zahl.wert;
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
