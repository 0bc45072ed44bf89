// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularlayout.h"

#include "cp1252.h"
#include "einzeilig.h"

Bildmatrix aufrechtImRahmen(int orientierung, double x, double y, double w, double h)
{
    // The unit square's (0, 0) is the stored picture's bottom-left corner; each orientation
    // says where that picture's rows and columns stand when it is upright.
    switch (orientierung) {
    case 2: return {-w, 0, 0, h, x + w, y};
    case 3: return {-w, 0, 0, -h, x + w, y + h};
    case 4: return {w, 0, 0, -h, x, y + h};
    case 5: return {0, -h, -w, 0, x + w, y + h};
    case 6: return {0, -h, w, 0, x, y + h};
    case 7: return {0, h, w, 0, x, y};
    case 8: return {0, h, -w, 0, x + w, y};
    default: return {w, 0, 0, h, x, y};
    }
}

QString zweistellig(qint64 anzahl)
{
    return QString::number(anzahl).rightJustified(2, u' ');
}

QList<Formularpunkt> formularPunkte()
{
    QList<Formularpunkt> punkte{{41, 46, QStringLiteral("Fach")},
                                {140, 46, QStringLiteral("Klassenstufe")},
                                {175, 46, QStringLiteral("Kurs")},
                                {41, 56, QStringLiteral("Lehrkraft")},
                                {140, 56, QStringLiteral("Anzahl SuS")},
                                {50, 66, QStringLiteral("Datum der Arbeit")},
                                {140, 66, QStringLiteral("gefehlt")},
                                {140, 76, QStringLiteral("Notenklasse")}};
    for (std::size_t note = 0; note < notenzahl; ++note)
        punkte.append({23.5 + 10 * double(note), 90, QStringLiteral("Anzahl %1en").arg(note + 1)});
    punkte.append({100, 90, QStringLiteral("Datum des Formulars")});
    return punkte;
}

QList<TextPlatz> formularTexte(const Abgabe &abgabe, const QString &durchschnittg)
{
    const QList<Formularpunkt> punkte = formularPunkte();
    QStringList werte{abgabe.fach,
                      abgabe.stufe,
                      abgabe.kurs,
                      abgabe.lk,
                      QString::number(abgabe.anzahl),
                      abgabe.datum,
                      QString::number(abgabe.fehlend),
                      durchschnittg};
    for (const qint64 anzahl : abgabe.noten)
        werte.append(zweistellig(anzahl));
    werte.append(abgabe.datumFormular);

    QList<TextPlatz> texte;
    for (qsizetype i = 0; i < punkte.size(); ++i) {
        // The subject's placeholder stays off the page.
        if (i == 0 && abgabe.fach.startsWith(u'_'))
            continue;
        const QString zeile = einzeilig(werte[i]);
        texte.append({punkte[i].xMm, punkte[i].yMm, zeile, punkte[i].feld, nachCp1252(zeile)});
    }
    return texte;
}
