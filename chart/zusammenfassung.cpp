// SPDX-License-Identifier: GPL-3.0-or-later
#include "zusammenfassung.h"

#include "balken.h"

#include <QStringList>

#include <algorithm>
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

std::optional<Median> median(const Anzahlen &anzahlen)
{
    const qint64 gesamt = std::accumulate(anzahlen.begin(), anzahlen.end(), qint64(0));
    if (gesamt <= 0 || std::any_of(anzahlen.begin(), anzahlen.end(), [](qint64 n) { return n < 0; }))
        return std::nullopt;
    // In whole numbers: the sum before a grade against half of all, as 2 * sum against all.
    qint64 summe = 0;
    for (std::size_t i = 0; i < notenzahl; ++i) {
        summe += anzahlen[i];
        if (2 * summe > gesamt)
            return Median{int(i + 1), int(i + 1)};
        if (2 * summe == gesamt && anzahlen[i] > 0) {
            // The next slice that is more than an edge.
            std::size_t j = i + 1;
            while (anzahlen[j] == 0)
                ++j;
            return Median{int(i + 1), int(j + 1)};
        }
    }
    return std::nullopt;
}

QString mediantext(const Median &median)
{
    if (median.untere == median.obere)
        return QStringLiteral("Median: Note %1").arg(median.untere);
    return QStringLiteral("Median: zwischen Note %1 und Note %2").arg(median.untere).arg(median.obere);
}

QString vorlesetext(const QString &ueberschr, const Anzahlen &anzahlen, double durchschnitt,
                    const QString &durchschnittg)
{
    QStringList noten;
    for (std::size_t i = 0; i < notenzahl; ++i)
        noten << QStringLiteral("Note %1: %2").arg(i + 1).arg(anzahlen[i]);
    QString satz = ueberschr + QStringLiteral(". ") + noten.join(QStringLiteral(", "))
            + QStringLiteral(". Durchschnitt ") + zweiStellen(durchschnitt).replace(u'.', u',')
            + QStringLiteral(", Notenstufe ") + durchschnittg + QLatin1Char('.');
    if (const std::optional<Median> m = median(anzahlen))
        satz += QLatin1Char(' ') + mediantext(*m) + QLatin1Char('.');
    const FuenfenUndSechsen f = fuenfenUndSechsen(anzahlen);
    if (f.zeigen) {
        satz += QStringLiteral(" Noten 5 und 6: %1 von %2, %3 Prozent").arg(f.anzahl).arg(f.gesamt).arg(f.prozent);
        satz += f.mehrAlsDrittel ? QStringLiteral(", mehr als ein Drittel.") : QStringLiteral(".");
    }
    return satz;
}
