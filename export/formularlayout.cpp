// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularlayout.h"
#include "einzeilig.h"

QString zweistellig(qint64 anzahl)
{
    return QString::number(anzahl).rightJustified(2, u' ');
}

QList<TextPlatz> formularTexte(const FormularDaten &daten)
{
    QList<TextPlatz> texte;
    if (!daten.fach.startsWith(u'_'))
        texte.append({41, 46, daten.fach});
    texte.append({140, 46, daten.stufe});
    texte.append({175, 46, daten.kurs});
    texte.append({41, 56, daten.lk});
    texte.append({140, 56, QString::number(daten.anzahl)});
    texte.append({50, 66, daten.datum});
    texte.append({140, 66, QString::number(daten.fehlend)});
    texte.append({140, 76, daten.durchschnittg});
    for (std::size_t note = 0; note < notenzahl; ++note)
        texte.append({23.5 + 10 * note, 90, zweistellig(daten.anzahlen[note])});
    texte.append({100, 90, daten.datumFormular});
    for (TextPlatz &platz : texte)
        platz.text = einzeilig(platz.text);
    return texte;
}
