// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the text layout of the filled-in form: which texts stand where, in which order, and
// the counts right-aligned to two characters, every text on one line.
#include "cp1252.h"
#include "formularlayout.h"
#include "fuzztext.h"

namespace {

// Where one text of the form begins, in millimetres from the top-left.
struct Platz
{
    double xMm;
    double yMm;
};

// The form's fields in writing order, the subject first.
constexpr Platz plaetze[15] = {
    {41, 46}, {140, 46}, {175, 46}, {41, 56}, {140, 56}, {50, 66}, {140, 66}, {140, 76},
    {23.5, 90}, {33.5, 90}, {43.5, 90}, {53.5, 90}, {63.5, 90}, {73.5, 90}, {100, 90},
};

// A count as the form shows it: a blank before a single character, otherwise the number in full.
QString alsZaehlung(qint64 n)
{
    const QString zahl = QString::number(n);
    return zahl.size() == 1 ? u' ' + zahl : zahl;
}

// A text on one line: every line or paragraph break stands as a blank.
QString einzeiligErwartet(QString text)
{
    for (QChar &c : text) {
        if (QStringView(u"\n\v\f\r\u0085\u2028\u2029").contains(c))
            c = u' ';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString text = fuzzText(daten, groesse);
    const QStringList felder = fuzzFelder(text, 15);
    // Numbers out of range or unreadable give 0, like any other value the fuzzer picks.
    const auto zahl = [&](int i) { return felder[i].toLongLong(); };

    Abgabe formular;
    formular.fach = felder[0];
    formular.stufe = felder[1];
    formular.kurs = felder[2];
    formular.lk = felder[3];
    formular.anzahl = zahl(4);
    formular.datum = felder[5];
    formular.fehlend = zahl(6);
    const QString &durchschnittg = felder[7];
    for (int note = 0; note < 6; ++note)
        formular.noten[note] = zahl(8 + note);
    formular.datumFormular = felder[14];

    const QStringList soll{
        formular.fach, formular.stufe, formular.kurs, formular.lk,
        QString::number(formular.anzahl), formular.datum, QString::number(formular.fehlend),
        durchschnittg,
        alsZaehlung(formular.noten[0]), alsZaehlung(formular.noten[1]),
        alsZaehlung(formular.noten[2]), alsZaehlung(formular.noten[3]),
        alsZaehlung(formular.noten[4]), alsZaehlung(formular.noten[5]),
        formular.datumFormular,
    };

    const QList<TextPlatz> texte = formularTexte(formular, durchschnittg);
    const bool ohneFach = formular.fach.startsWith(u'_');
    PRUEFE(texte.size() == (ohneFach ? 14 : 15), text);
    const int erster = ohneFach ? 1 : 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const Platz &platz = plaetze[erster + i];
        PRUEFE(texte[i].xMm == platz.xMm && texte[i].yMm == platz.yMm, text);
        PRUEFE(texte[i].text == einzeiligErwartet(soll[erster + i]), text);
        PRUEFE(texte[i].cp1252 == nachCp1252(texte[i].text), text);
    }
    return 0;
}
