#include "cp1252.h"

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where CP1252 leaves the byte unassigned.
constexpr char16_t obereSteuerzeichen[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char alsCp1252(char32_t zeichen)
{
    if ((zeichen >= 0x20 && zeichen < 0x7F) || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return char(zeichen);
    for (int i = 0; i < 32; ++i) {
        if (obereSteuerzeichen[i] != 0 && obereSteuerzeichen[i] == zeichen)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray nachCp1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar zeichen = text.at(i);
        if (zeichen.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += '?';
            ++i;
        } else {
            bytes += alsCp1252(zeichen.unicode());
        }
    }
    return bytes;
}
