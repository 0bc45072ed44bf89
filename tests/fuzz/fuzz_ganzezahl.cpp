// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the whole-number rule of the form's number fields against a second reading of the
// rule and checks that every accepted value is written back as the same number.
#include "fuzztext.h"
#include "ganzezahl.h"

namespace {

// Unicode's White_Space property, spelled out so that the oracle does not share the rule's code.
bool istBlank(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x09 && u <= 0x0d) || u == 0x20 || u == 0x85 || u == 0xa0 || u == 0x1680
        || (u >= 0x2000 && u <= 0x200a) || u == 0x2028 || u == 0x2029 || u == 0x202f
        || u == 0x205f || u == 0x3000;
}

// What the rule says the text gives: white space, a sign and digits, as in the header.
GanzeZahl erwartet(const QString &text)
{
    if (text.isEmpty())
        return {};
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && istBlank(text[anfang]))
        ++anfang;
    while (ende > anfang && istBlank(text[ende - 1]))
        --ende;
    QStringView kern = QStringView(text).sliced(anfang, ende - anfang);
    bool negativ = false;
    if (!kern.isEmpty() && (kern.front() == u'+' || kern.front() == u'-')) {
        negativ = kern.front() == u'-';
        kern = kern.sliced(1);
    }
    if (kern.isEmpty())
        return {GanzeZahl::KeineZahl, 0};
    for (const QChar c : kern) {
        if (c < u'0' || c > u'9')
            return {GanzeZahl::KeineZahl, 0};
    }
    while (kern.size() > 1 && kern.front() == u'0')
        kern = kern.sliced(1);
    if (kern.size() > 9)
        return {GanzeZahl::ZuGross, 0};
    const qint64 betrag = kern.toLongLong();
    return {GanzeZahl::Ok, negativ ? -betrag : betrag};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString text = fuzzText(daten, groesse);
    const GanzeZahl zahl = leseGanzeZahl(text);
    const GanzeZahl soll = erwartet(text);

    PRUEFE(zahl.art == soll.art, text);
    PRUEFE(zahl.wert == soll.wert, text);
    if (zahl.art != GanzeZahl::Ok) {
        PRUEFE(zahl.wert == 0, text);
        return 0;
    }
    PRUEFE(zahl.wert >= -groessteZahl && zahl.wert <= groessteZahl, text);
    // The last-input file stores QString::number of the value; reading that gives it back.
    const QString geschrieben = QString::number(zahl.wert);
    const GanzeZahl wieder = leseGanzeZahl(geschrieben);
    PRUEFE(wieder.art == GanzeZahl::Ok && wieder.wert == zahl.wert, text);
    return 0;
}
