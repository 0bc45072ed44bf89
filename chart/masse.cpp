// SPDX-License-Identifier: GPL-3.0-or-later
#include "masse.h"

#include <algorithm>
#include <array>
#include <cmath>

QString notenklasse(double durchschnitt)
{
    // Strict "below" bounds, so an exact half goes to the worse grade.
    if (durchschnitt < 1.5)
        return QStringLiteral("I");
    if (durchschnitt < 2.5)
        return QStringLiteral("II");
    if (durchschnitt < 3.5)
        return QStringLiteral("III");
    if (durchschnitt < 4.5)
        return QStringLiteral("IV");
    if (durchschnitt < 5.5)
        return QStringLiteral("V");
    return QStringLiteral("VI");
}

Masse berechneMasse(const Anzahlen &anzahlen, double size)
{
    Masse m;
    // One product each, never rounded: at 0.57 abstand is 56.99999999999999.
    m.breite = 1280 * size;
    m.hoehe = 750 * size;
    m.radius = 110 * size;
    m.einheitr = 130 * size;
    m.abstand = 100 * size;

    // Both thresholds strict: the factor 0.8 keeps the large sizes, 0.6 the middle ones.
    if (size < 0.8)
        m.groessenstufe = 1;
    if (size < 0.6)
        m.groessenstufe = 2;
    m.schriftgroesse = std::array{18, 16, 14}[m.groessenstufe];

    m.groessteAnzahl = *std::max_element(anzahlen.begin(), anzahlen.end());
    if (m.groessteAnzahl > 0) {
        const double groesste = double(m.groessteAnzahl);
        // Whole steps keep the fraction of 130 * size; the unit may end at 0 or below.
        while (m.einheitr * groesste > m.breite - 180)
            m.einheitr -= 1;
    }

    qint64 gewichtet = 0;
    for (std::size_t i = 0; i < notenzahl; ++i) {
        m.gesamt += anzahlen[i];
        gewichtet += qint64(i + 1) * anzahlen[i];
    }
    m.einheitw = 360.0 / double(m.gesamt);
    m.durchschnitt = double(gewichtet) / double(m.gesamt);
    m.durchschnittg = notenklasse(m.durchschnitt);

    m.halbeBreite = std::floor(m.breite / 2);
    m.mitte = QPointF(m.halbeBreite, m.radius + m.abstand);

    // Nearest whole pixel, a half upward.
    m.leinwandBreite = int(std::floor(m.breite + 0.5));
    m.leinwandHoehe = int(std::floor(m.hoehe + 0.5));
    return m;
}

Farben farbenFuer(int fnr)
{
    static constexpr const char *farben[2] = {"black", "white"};
    const int hintergrund = fnr == 1 ? 1 : 0;
    return {farben[hintergrund], farben[(hintergrund + 1) % 2]};
}
