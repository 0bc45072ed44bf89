// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the PDF text conversion against the system's windows-1252 codec: the output is
// printable CP1252, every character that CP1252 has is kept, the others become a Latin letter
// or "?".
#include "cp1252.h"
#include "fuzztext.h"

#include <QHash>

#include <algorithm>
#include <QStringDecoder>

namespace {

// Code point → CP1252 byte for the printable characters of the code page.
QHash<char32_t, char> zeichentabelle()
{
    QStringDecoder cp1252("windows-1252");
    if (!cp1252.isValid()) {
        std::fprintf(stderr, "Qt kennt windows-1252 nicht (ohne ICU gebaut?)\n");
        std::abort();
    }
    QHash<char32_t, char> tabelle;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const char b = char(byte);
        const QString zeichen = cp1252.decode(QByteArrayView(&b, 1));
        const char32_t c = zeichen.size() == 1 ? zeichen[0].unicode() : 0;
        // Unassigned bytes come back as the C1 control of the same number; those aren't text.
        if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != 0xFFFD)
            tabelle.insert(c, b);
    }
    return tabelle;
}

bool istMarke(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining
        || k == QChar::Mark_Enclosing;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    static const QHash<char32_t, char> tabelle = zeichentabelle();
    static QStringDecoder dekodierer("windows-1252");
    const QString text = fuzzText(daten, groesse);
    const QByteArray bytes = nachCp1252(text);
    // toUcs4 counts a surrogate pair as one code point and a lone surrogate as one.
    const QList<uint> codepunkte = text.toUcs4();

    // The output is CP1252 text Helvetica can print: one byte at most per code point, each a
    // printable character of the code page or "?", and converting it again changes nothing.
    PRUEFE(bytes.size() <= codepunkte.size(), text);
    QString ausgabe;
    for (const char b : bytes) {
        const QString zeichen = dekodierer.decode(QByteArrayView(&b, 1));
        PRUEFE(zeichen.size() == 1 && tabelle.value(zeichen[0].unicode(), 0) == b, text);
        ausgabe += zeichen;
    }
    PRUEFE(nachCp1252(ausgabe) == bytes, text);

    // In composed text without combining marks every code point gives one byte: a character
    // CP1252 has keeps its own, any other becomes a letter (its Latin form) or "?".
    if (std::none_of(codepunkte.cbegin(), codepunkte.cend(), istMarke)
        && text.normalized(QString::NormalizationForm_C) == text) {
        PRUEFE(bytes.size() == codepunkte.size(), text);
        for (qsizetype i = 0; i < codepunkte.size(); ++i) {
            const char b = bytes[i];
            const auto treffer = tabelle.constFind(codepunkte[i]);
            if (treffer != tabelle.cend())
                PRUEFE(b == *treffer, text);
            else
                PRUEFE(b == '?' || ausgabe[i].isLetter(), text);
        }
    }

    // The CP1252 characters of any text, taken alone, all survive unchanged.
    QString cp1252;
    QByteArray erwartet;
    for (const uint c : codepunkte) {
        if (const auto treffer = tabelle.constFind(c); treffer != tabelle.cend()) {
            cp1252 += QChar(char16_t(c));
            erwartet += *treffer;
        }
    }
    PRUEFE(nachCp1252(cp1252) == erwartet, text);
    return 0;
}
