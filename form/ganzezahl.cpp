// SPDX-License-Identifier: GPL-3.0-or-later
#include "ganzezahl.h"

namespace {

// Unicode white space, so that a count pasted from a spreadsheet with a no-break space
// (U+00A0, U+202F) around it reads like one typed with blanks.
bool istLeerzeichen(QChar c)
{
    return c.isSpace();
}

} // namespace

GanzeZahl leseGanzeZahl(const QString &text)
{
    if (text.isEmpty())
        return {};

    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && istLeerzeichen(text[i]))
        ++i;
    bool negativ = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        ++i;
    }
    const qsizetype ziffernAnfang = i;
    qint64 betrag = 0;
    bool zuGross = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        if (!zuGross) {
            betrag = betrag * 10 + (text[i].unicode() - u'0');
            zuGross = betrag > groessteZahl;
        }
        ++i;
    }
    if (i == ziffernAnfang)
        return {GanzeZahl::KeineZahl, 0};
    while (i < n && istLeerzeichen(text[i]))
        ++i;
    if (i != n)
        return {GanzeZahl::KeineZahl, 0};
    if (zuGross)
        return {GanzeZahl::ZuGross, 0};
    return {GanzeZahl::Ok, negativ ? -betrag : betrag};
}
