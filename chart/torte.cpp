// SPDX-License-Identifier: GPL-3.0-or-later
#include "torte.h"

#include <algorithm>
#include <cmath>

QPointF strahlPunkt(const Masse &masse, double a, double f)
{
    // The constant 6.2831852 and the order of the products are part of the layout:
    // at 180 degrees they put the offset just above -55, which the cut makes -54.
    const double theta = 6.2831852 * a / 360;
    const double dx = std::trunc(std::cos(theta) * masse.radius * f);
    const double dy = std::trunc(std::sin(theta) * masse.radius * f);
    return QPointF(masse.halbeBreite + dx, (masse.radius + masse.abstand) - dy);
}

Torte berechneTorte(const Masse &masse, const Anzahlen &anzahlen)
{
    Torte t;
    t.mitte = masse.mitte;
    t.radius = masse.radius;
    t.quadrat = QRectF(QPointF(t.mitte.x() - t.radius, t.mitte.y() - t.radius),
                       QPointF(t.mitte.x() + t.radius, t.mitte.y() + t.radius));

    double startw = 0;
    for (std::size_t i = 0; i < notenzahl; ++i) {
        const qint64 anzahl = anzahlen[i];
        const Note &note = notentabelle[i];
        const double winkel = double(anzahl) * masse.einheitw;
        Tortenstueck &s = t.stuecke[i];
        s.start = startw;
        // Never a full turn: the slice's path is filled even-odd, so a sweep past 360 degrees
        // would leave its overlap unfilled. The mid-angle below keeps the uncapped extent.
        s.umfang = std::min(359.9, winkel);
        s.mittelwinkel = startw + winkel / 2;
        s.zahlPunkt = strahlPunkt(masse, s.mittelwinkel, 1.17);
        s.zahl = QString::number(anzahl);
        s.zifferPunkt = strahlPunkt(masse, s.mittelwinkel, 0.7);
        s.ziffer = QString::fromLatin1(note.ziffer);
        s.zeigerEnde = strahlPunkt(masse, s.mittelwinkel, 0.5);
        s.fuellfarbe = note.fuellfarbe;
        s.zifferfarbe = note.zifferfarbe;
        s.mitZahl = anzahl > 0;
        s.mitZiffer = anzahl > 0 && winkel > 10;
        s.mitZeiger = masse.durchschnittg == QLatin1StringView(note.ziffer);
        startw += winkel;
    }

    const double x = masse.halbeBreite - masse.radius;
    const double y = masse.abstand + masse.radius;
    t.marker = {QPointF(x - 5, y), QPointF(x - 10, y - 5), QPointF(x - 10, y + 5)};
    return t;
}
