// Fuzzes the PDF text conversion against the system's windows-1252 codec: one byte per code
// point, every character that CP1252 has is kept, all others become "?".
#include "cp1252.h"
#include "fuzztext.h"

#include <QHash>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    static const QHash<char32_t, char> tabelle = zeichentabelle();
    const QString text = fuzzText(daten, groesse);
    const QByteArray bytes = nachCp1252(text);
    // toUcs4 counts a surrogate pair as one code point and a lone surrogate as one.
    const QList<uint> codepunkte = text.toUcs4();

    PRUEFE(bytes.size() == codepunkte.size(), text);
    for (qsizetype i = 0; i < codepunkte.size(); ++i) {
        const char32_t c = codepunkte[i];
        const char b = bytes[i];
        const auto treffer = tabelle.constFind(c);
        // A lone surrogate reads as U+FFFD in toUcs4, which CP1252 doesn't have either.
        if (treffer != tabelle.cend())
            PRUEFE(b == *treffer, text);
        else
            PRUEFE(b == '?', text);
    }

    // Latin-1 letters and digits keep their byte, so the PDF shows them unchanged.
    QString latin1;
    for (const uint c : codepunkte) {
        if (c <= 0xFF && QChar(char16_t(c)).isLetterOrNumber())
            latin1 += QChar(char16_t(c));
    }
    PRUEFE(nachCp1252(latin1) == latin1.toLatin1(), text);
    return 0;
}
