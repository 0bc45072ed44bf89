// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularlayout.h"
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

QList<TextPlatz> formularTexte(const FormularDaten &daten)
{
    QList<TextPlatz> texte;
    if (!daten.fach.startsWith(u'_'))
        texte.append({41, 46, daten.fach, QStringLiteral("Fach")});
    texte.append({140, 46, daten.stufe, QStringLiteral("Klassenstufe")});
    texte.append({175, 46, daten.kurs, QStringLiteral("Kurs")});
    texte.append({41, 56, daten.lk, QStringLiteral("Lehrkraft")});
    texte.append({140, 56, QString::number(daten.anzahl), QStringLiteral("Anzahl SuS")});
    texte.append({50, 66, daten.datum, QStringLiteral("Datum der Arbeit")});
    texte.append({140, 66, QString::number(daten.fehlend), QStringLiteral("gefehlt")});
    texte.append({140, 76, daten.durchschnittg, QStringLiteral("Notenklasse")});
    for (std::size_t note = 0; note < notenzahl; ++note)
        texte.append({23.5 + 10 * note, 90, zweistellig(daten.anzahlen[note]),
                      QStringLiteral("Anzahl %1en").arg(note + 1)});
    texte.append({100, 90, daten.datumFormular, QStringLiteral("Datum des Formulars")});
    for (TextPlatz &platz : texte)
        platz.text = einzeilig(platz.text);
    return texte;
}
