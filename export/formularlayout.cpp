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

QList<TextPlatz> formularTexte(const Abgabe &abgabe, const QString &durchschnittg)
{
    QList<TextPlatz> texte;
    const auto setze = [&texte](double xMm, double yMm, const QString &text, const QString &feld) {
        const QString zeile = einzeilig(text);
        texte.append({xMm, yMm, zeile, feld, nachCp1252(zeile)});
    };
    if (!abgabe.fach.startsWith(u'_'))
        setze(41, 46, abgabe.fach, QStringLiteral("Fach"));
    setze(140, 46, abgabe.stufe, QStringLiteral("Klassenstufe"));
    setze(175, 46, abgabe.kurs, QStringLiteral("Kurs"));
    setze(41, 56, abgabe.lk, QStringLiteral("Lehrkraft"));
    setze(140, 56, QString::number(abgabe.anzahl), QStringLiteral("Anzahl SuS"));
    setze(50, 66, abgabe.datum, QStringLiteral("Datum der Arbeit"));
    setze(140, 66, QString::number(abgabe.fehlend), QStringLiteral("gefehlt"));
    setze(140, 76, durchschnittg, QStringLiteral("Notenklasse"));
    for (std::size_t note = 0; note < notenzahl; ++note)
        setze(23.5 + 10 * note, 90, zweistellig(abgabe.noten[note]), QStringLiteral("Anzahl %1en").arg(note + 1));
    setze(100, 90, abgabe.datumFormular, QStringLiteral("Datum des Formulars"));
    return texte;
}
