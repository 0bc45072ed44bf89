// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1252.h"

#include "windows1252.h"

#include <QList>

#include <utility>

namespace {

// Latin letters that Unicode gives no decomposition although they are a base letter with a
// stroke or dot; their readers expect the bare letter rather than a question mark.
constexpr std::pair<char16_t, char> ohneZerlegung[] = {
    {u'ı', 'i'}, {u'ł', 'l'}, {u'Ł', 'L'}, {u'đ', 'd'}, {u'Đ', 'D'},
    {u'ħ', 'h'}, {u'Ħ', 'H'}, {u'ŀ', 'l'}, {u'Ŀ', 'L'},
};

// The byte of a character that CP1252 has, or 0.
char alsCp1252(char32_t zeichen)
{
    if ((zeichen >= 0x20 && zeichen < 0x7F) || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return char(zeichen);
    for (int i = 0; i < 32; ++i) {
        if (windows1252Oben[i] != 0 && windows1252Oben[i] == zeichen)
            return char(0x80 + i);
    }
    return 0;
}

bool istZeichenMarke(char32_t zeichen)
{
    switch (QChar::category(zeichen)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// A letter outside CP1252 as the letter the standard font can show: the base of its
// canonical decomposition when only accents come with it ("ę" → "e"), else from the table.
char umschrift(char32_t zeichen)
{
    const QString zerlegt = QString::fromUcs4(&zeichen, 1).normalized(QString::NormalizationForm_D);
    const QList<uint> teile = zerlegt.toUcs4();
    if (teile.size() >= 1) {
        const char basis = alsCp1252(teile.first());
        bool nurMarken = true;
        for (qsizetype i = 1; i < teile.size(); ++i)
            nurMarken = nurMarken && istZeichenMarke(teile[i]);
        if (basis != 0 && nurMarken && QChar::isLetter(teile.first()))
            return basis;
    }
    for (const auto &[buchstabe, ersatz] : ohneZerlegung) {
        if (buchstabe == zeichen)
            return ersatz;
    }
    return 0;
}

} // namespace

QByteArray nachCp1252(const QString &text)
{
    // Composed first, so that "e" followed by a combining acute is the CP1252 letter "é".
    const QString zusammen = text.normalized(QString::NormalizationForm_C);
    QByteArray bytes;
    bytes.reserve(zusammen.size());
    for (qsizetype i = 0; i < zusammen.size(); ++i) {
        const QChar einheit = zusammen.at(i);
        char32_t zeichen = einheit.unicode();
        if (einheit.isHighSurrogate() && i + 1 < zusammen.size()
            && zusammen.at(i + 1).isLowSurrogate()) {
            zeichen = QChar::surrogateToUcs4(einheit, zusammen.at(i + 1));
            ++i;
        } else if (einheit.isSurrogate()) {
            bytes += '?';
            continue;
        }
        if (const char byte = alsCp1252(zeichen)) {
            bytes += byte;
        } else if (istZeichenMarke(zeichen) && !bytes.isEmpty()) {
            // An accent left over after composing belongs to the character before it,
            // which has its byte already.
        } else if (const char ersatz = umschrift(zeichen)) {
            bytes += ersatz;
        } else {
            bytes += '?';
        }
    }
    return bytes;
}
