// SPDX-License-Identifier: GPL-3.0-or-later
#include "balken.h"

#include <array>
#include <charconv>
#include <cmath>

// Turns the grade counts and the measures into finished coordinates and texts for the bar chart,
// without drawing anything. In berechneBalken, step is the running y position: it starts below the
// pie's space, moves down bar by bar and then places axis, caption and credit, so the order of
// these blocks matters.
QString zweiStellen(double wert)
{
    // std::to_chars rounds the exact binary value (halves to even) and ignores the locale.
    char puffer[64];
    const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 2);
    return QString::fromLatin1(puffer, ergebnis.ptr - puffer);
}

Balkendiagramm berechneBalken(const Masse &masse, const Anzahlen &anzahlen)
{
    Balkendiagramm d;
    const double recx = 75;
    double step = std::trunc(masse.abstand + 2.35 * masse.radius);
    const double liney = step;

    // groessenstufe indexes both arrays unchecked and must be 0, 1 or 2.
    d.stephoehe = std::array{30, 24, 18}[masse.groessenstufe];
    d.stepabstand = std::array{40, 30, 24}[masse.groessenstufe];
    // Toward minus infinity: a unit of -0.9 gives a stub of -1.
    d.stub = int(std::floor(masse.einheitr / 3));
    const double achseX = recx + d.stub;
    const double mitteHoehe = d.stephoehe / 2;

    for (std::size_t i = 0; i < notenzahl; ++i) {
        const qint64 n = anzahlen[i];
        Balken &b = d.balken[i];
        b.ecke1 = QPointF(recx, step);
        // The bar starts left of the axis, so a count of 0 still shows the stub. With einheitr 30
        // the stub is 10 and the axis at 85; a count of 4 ends at 205.
        b.ecke2 = QPointF(achseX + double(n) * masse.einheitr, step + d.stephoehe);
        b.fuellfarbe = notentabelle[i].fuellfarbe;
        b.labelPunkt = QPointF(recx - 20, step + mitteHoehe);
        b.label = QString::fromLatin1(notentabelle[i].ziffer) + QLatin1Char(':');
        b.zahlPunkt = QPointF(b.ecke2.x() + 20, step + mitteHoehe);
        b.zahl = QString::number(n);
        // After the last bar only its height is added, so step stands on its lower edge, where the
        // axis ends.
        step += i + 1 < notenzahl ? d.stepabstand : d.stephoehe;
    }

    d.achse = QLineF(achseX, liney, achseX, step);
    step += 10;
    d.beschriftungPunkt = QPointF(recx + 81, step + mitteHoehe);
    d.beschriftung = QStringLiteral("Durchschnitt: ") + masse.durchschnittg + QStringLiteral(" (")
            + zweiStellen(masse.durchschnitt) + QLatin1Char(')');
    d.creditPunkt = QPointF(masse.halbeBreite, step + 55);
    d.creditGroesse = masse.schriftgroesse - 6;
    d.credit = QStringLiteral("Erstellt mit Notenspiegel");
    return d;
}
