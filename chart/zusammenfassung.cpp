// SPDX-License-Identifier: GPL-3.0-or-later
#include "zusammenfassung.h"

#include "balken.h"

#include <QStringList>

#include <numeric>

namespace {

// Floor division, so that the half-up rounding below holds for a negative count too.
qint64 abgerundet(qint64 zaehler, qint64 nenner)
{
    const qint64 q = zaehler / nenner;
    return (zaehler % nenner != 0 && (zaehler < 0) != (nenner < 0)) ? q - 1 : q;
}

} // namespace

FuenfenUndSechsen fuenfenUndSechsen(const Anzahlen &anzahlen)
{
    FuenfenUndSechsen f;
    f.gesamt = std::accumulate(anzahlen.begin(), anzahlen.end(), qint64(0));
    f.anzahl = anzahlen[4] + anzahlen[5];
    if (f.gesamt <= 0)
        return f;
    f.zeigen = true;
    // In whole numbers: 100 * anzahl / gesamt + 1/2, rounded down; no double can blur a half.
    f.prozent = abgerundet(200 * f.anzahl + f.gesamt, 2 * f.gesamt);
    f.mehrAlsDrittel = 3 * f.anzahl > f.gesamt;
    f.zeile = QStringLiteral("Noten 5 und 6: %1 von %2 (%3 %)").arg(f.anzahl).arg(f.gesamt).arg(f.prozent);
    if (f.mehrAlsDrittel)
        f.hinweis = QStringLiteral(" – mehr als ein Drittel");
    return f;
}

QString vorlesetext(const QString &ueberschr, const Anzahlen &anzahlen, double durchschnitt,
                    const QString &durchschnittg)
{
    QStringList noten;
    for (std::size_t i = 0; i < notenzahl; ++i)
        noten << QStringLiteral("Note %1: %2").arg(i + 1).arg(anzahlen[i]);
    QString satz = ueberschr + QStringLiteral(". ") + noten.join(QStringLiteral(", "))
            + QStringLiteral(". Durchschnitt ") + zweiStellen(durchschnitt).replace(u'.', u',')
            + QStringLiteral(", Notenklasse ") + durchschnittg + QLatin1Char('.');
    const FuenfenUndSechsen f = fuenfenUndSechsen(anzahlen);
    if (f.zeigen) {
        satz += QStringLiteral(" Noten 5 und 6: %1 von %2, %3 Prozent").arg(f.anzahl).arg(f.gesamt).arg(f.prozent);
        satz += f.mehrAlsDrittel ? QStringLiteral(", mehr als ein Drittel.") : QStringLiteral(".");
    }
    return satz;
}
