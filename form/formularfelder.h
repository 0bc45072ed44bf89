// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

// The form's text entries. The table below holds them in the order the form creates them,
// which is also the order the Tab key visits them in.
enum class Feld { datum, datumFormular, note1, note2, note3, note4, note5, note6, lk, logo, stufe, kurs,
                  anzahl, fehlend };

inline constexpr std::size_t feldzahl = 14;

// One text entry of the form: its label, its row in the form's grid, and whether a submission
// reads it as a whole number.
struct Feldangabe
{
    Feld feld;
    QStringView beschriftung; // the label's text, "Anzahl 1en:"
    int zeile;
    bool zahl;
};

// The rows between these entries: the subject above them, then scale and background below.
// The button and the message line follow below the grid, outside the part that scrolls.
inline constexpr int fachZeile = 0;
inline constexpr int skalierungZeile = 15;
inline constexpr int hintergrundZeile = 16;

// The scale and the two background buttons are created (and reached by Tab) right after this
// entry, before the class details, as the form has always had it.
inline constexpr Feld feldVorSkalierung = Feld::logo;

inline constexpr std::array<Feldangabe, feldzahl> formularfelder{{
    {Feld::datum, u"Datum der Arbeit:", 1, false},
    {Feld::datumFormular, u"Datum des Formulars:", 2, false},
    {Feld::note1, u"Anzahl 1en:", 3, true},
    {Feld::note2, u"Anzahl 2en:", 4, true},
    {Feld::note3, u"Anzahl 3en:", 5, true},
    {Feld::note4, u"Anzahl 4en:", 6, true},
    {Feld::note5, u"Anzahl 5en:", 7, true},
    {Feld::note6, u"Anzahl 6en:", 8, true},
    {Feld::lk, u"Lehrkraft:", 9, false},
    {Feld::logo, u"Logo (gif):", 14, false},
    {Feld::stufe, u"Klassenstufe:", 10, false},
    {Feld::kurs, u"Kurs:", 11, false},
    {Feld::anzahl, u"Anzahl SuS:", 12, true},
    {Feld::fehlend, u"gefehlt:", 13, true},
}};

// The form finds an entry's widgets by its number in Feld: each entry stands at that number.
static_assert([] {
    for (std::size_t i = 0; i < feldzahl; ++i) {
        if (formularfelder[i].feld != Feld(i))
            return false;
    }
    return true;
}());

// The label without its colon: what a screen reader calls the entry and a message names it.
QString feldname(QStringView beschriftung);
