// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes applying a last-input text to the form: which texts are applied, what every field
// gets, and that writing the applied values and applying them again gives the same form.
#include "fuzztext.h"
#include "ganzezahl.h"
#include "letzteeingaben.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Lines as the file format defines them: CR LF, a lone LF and a lone CR each end one line.
QStringList zeilenVon(const QString &text)
{
    QStringList zeilen{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            zeilen.append(QString());
        } else {
            zeilen.last() += text[i];
        }
    }
    return zeilen;
}

// A scale factor as the program itself writes it: digits, optionally a point and digits.
bool istSchlichteDezimalzahl(const QString &zeile)
{
    const qsizetype punkt = zeile.indexOf(u'.');
    const QString ganz = punkt < 0 ? zeile : zeile.left(punkt);
    const QString bruch = punkt < 0 ? QString() : zeile.mid(punkt + 1);
    const auto nurZiffern = [](const QString &s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    return !ganz.isEmpty() && ganz.size() <= 6 && bruch.size() <= 6 && nurZiffern(ganz)
        && nurZiffern(bruch);
}

qint64 zahlOderNull(const QString &text)
{
    const GanzeZahl zahl = leseGanzeZahl(text);
    return zahl.art == GanzeZahl::Ok ? zahl.wert : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QDate heute(2024, 3, 15);
    // The file reaches vorbelegung only through a strict UTF-8 decoding, so its text is valid
    // UTF-16; lone surrogates become U+FFFD here as they would in a file.
    const QString text = QString::fromUtf8(fuzzText(daten, groesse).toUtf8());
    const QStringList zeilen = zeilenVon(text);
    const std::optional<Rohwerte> werte = vorbelegung(text, heute);

    if (!werte) {
        // Fewer than 15 lines, or a line 15 that is no decimal number.
        PRUEFE(zeilen.size() < 15 || !istSchlichteDezimalzahl(zeilen[14]), text);
        return 0;
    }
    PRUEFE(zeilen.size() >= 15, text);
    for (int i = 0; i < 6; ++i)
        PRUEFE(werte->noten[i] == zeilen[i], text);
    PRUEFE(werte->lk == zeilen[6], text);
    PRUEFE(werte->stufe == zeilen[7], text);
    PRUEFE(werte->kurs == zeilen[8], text);
    PRUEFE(werte->anzahl == zeilen[9], text);
    PRUEFE(werte->fehlend == zeilen[10], text);
    PRUEFE(werte->fach == zeilen[11], text);
    PRUEFE(werte->datum == zeilen[12], text);
    PRUEFE(werte->datumFormular == u"15.03.2024", text);
    PRUEFE(werte->intkv == (zeilen[13] == u"1" ? 1 : 0), text);
    PRUEFE(werte->slider >= 50 && werte->slider <= 200, text);
    PRUEFE(werte->logo == u"logo.gif", text);
    bool ok = false;
    const double faktor = QLocale::c().toDouble(zeilen[14].trimmed(), &ok);
    if (ok && std::isfinite(faktor) && std::abs(faktor) < 1e6) {
        const double prozent = std::clamp(std::round(faktor * 100), 50.0, 200.0);
        PRUEFE(werte->slider == int(prozent), text);
    }

    // An accepted submission of these values writes a file that applies to the same form.
    Abgabe abgabe;
    for (int i = 0; i < 6; ++i)
        abgabe.noten[i] = zahlOderNull(werte->noten[i]);
    abgabe.lk = werte->lk;
    abgabe.stufe = werte->stufe;
    abgabe.kurs = werte->kurs;
    abgabe.anzahl = zahlOderNull(werte->anzahl);
    abgabe.fehlend = zahlOderNull(werte->fehlend);
    abgabe.datum = werte->datum;
    abgabe.datumFormular = werte->datumFormular;
    abgabe.fach = werte->fach;
    abgabe.logo = zeilen.size() > 15 ? zeilen[15] : QString();
    abgabe.slider = werte->slider;
    abgabe.intkv = werte->intkv;
    const QString geschrieben = letzteEingabenText(abgabe);
    PRUEFE(zeilenVon(geschrieben).size() == 16, text);
    PRUEFE(!geschrieben.contains(u'\r'), text);
    const std::optional<Rohwerte> wieder = vorbelegung(geschrieben, heute);
    PRUEFE(wieder.has_value(), text);
    for (int i = 0; i < 6; ++i)
        PRUEFE(wieder->noten[i] == QString::number(abgabe.noten[i]), text);
    PRUEFE(wieder->lk == abgabe.lk && wieder->stufe == abgabe.stufe && wieder->kurs == abgabe.kurs,
           text);
    PRUEFE(wieder->anzahl == QString::number(abgabe.anzahl), text);
    PRUEFE(wieder->fehlend == QString::number(abgabe.fehlend), text);
    PRUEFE(wieder->fach == abgabe.fach && wieder->datum == abgabe.datum, text);
    PRUEFE(wieder->intkv == abgabe.intkv, text);
    PRUEFE(wieder->slider == abgabe.slider, text);
    return 0;
}
