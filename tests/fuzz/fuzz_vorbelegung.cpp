// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes applying a last-input text to the form: which texts are applied, what every field
// gets, and that writing the applied values and applying them again gives the same form.
#include "fuzztext.h"
#include "ganzezahl.h"
#include "letzteeingaben.h"
#include "testhilfen.h"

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
    const Rohwerte &w = *werte;
    for (std::size_t i = 0; i < notenzahl; ++i)
        PRUEFE(w[notenfelder[i]] == zeilen[qsizetype(i)], text);
    PRUEFE(w[Feld::lk] == zeilen[6], text);
    PRUEFE(w[Feld::stufe] == zeilen[7], text);
    PRUEFE(w[Feld::kurs] == zeilen[8], text);
    PRUEFE(w[Feld::anzahl] == zeilen[9], text);
    PRUEFE(w[Feld::fehlend] == zeilen[10], text);
    PRUEFE(w.fach == zeilen[11], text);
    PRUEFE(w[Feld::datum] == zeilen[12], text);
    PRUEFE(w[Feld::datumFormular] == u"15.03.2024", text);
    PRUEFE(w.intkv == (zeilen[13] == u"1" ? 1 : 0), text);
    PRUEFE(w.slider >= 50 && w.slider <= 200, text);
    PRUEFE(w[Feld::logo] == u"logo.gif", text);
    bool ok = false;
    const double faktor = QLocale::c().toDouble(zeilen[14].trimmed(), &ok);
    if (ok && std::isfinite(faktor) && std::abs(faktor) < 1e6) {
        const double prozent = std::clamp(std::round(faktor * 100), 50.0, 200.0);
        PRUEFE(w.slider == int(prozent), text);
    }

    // An accepted submission of these values writes a file that applies to the same form.
    Abgabe abgabe;
    for (std::size_t i = 0; i < notenzahl; ++i)
        abgabe.noten[i] = zahlOderNull(w[notenfelder[i]]);
    abgabe.lk = w[Feld::lk];
    abgabe.stufe = w[Feld::stufe];
    abgabe.kurs = w[Feld::kurs];
    abgabe.anzahl = zahlOderNull(w[Feld::anzahl]);
    abgabe.fehlend = zahlOderNull(w[Feld::fehlend]);
    abgabe.datum = w[Feld::datum];
    abgabe.datumFormular = w[Feld::datumFormular];
    abgabe.fach = w.fach;
    abgabe.logo = zeilen.size() > 15 ? zeilen[15] : QString();
    abgabe.slider = w.slider;
    abgabe.intkv = w.intkv;
    const QString geschrieben = letzteEingabenText(abgabe);
    PRUEFE(zeilenVon(geschrieben).size() == 16, text);
    PRUEFE(!geschrieben.contains(u'\r'), text);
    const std::optional<Rohwerte> wieder = vorbelegung(geschrieben, heute);
    PRUEFE(wieder.has_value(), text);
    const Rohwerte &erneut = *wieder;
    for (std::size_t i = 0; i < notenzahl; ++i)
        PRUEFE(erneut[notenfelder[i]] == QString::number(abgabe.noten[i]), text);
    PRUEFE(erneut[Feld::lk] == abgabe.lk && erneut[Feld::stufe] == abgabe.stufe
               && erneut[Feld::kurs] == abgabe.kurs,
           text);
    PRUEFE(erneut[Feld::anzahl] == QString::number(abgabe.anzahl), text);
    PRUEFE(erneut[Feld::fehlend] == QString::number(abgabe.fehlend), text);
    PRUEFE(erneut.fach == abgabe.fach && erneut[Feld::datum] == abgabe.datum, text);
    PRUEFE(erneut.intkv == abgabe.intkv, text);
    PRUEFE(erneut.slider == abgabe.slider, text);
    return 0;
}
