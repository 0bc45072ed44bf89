// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes reading "kalvoria.txt" from raw bytes, through the checked read of a real file:
// after a UTF-16 byte order mark the UTF-16 text (none for an odd number of bytes), valid UTF-8
// as exactly its text, anything else as Windows-1252 with one character per byte, and the
// form's split of whatever comes back never fails.
#include "fuzztext.h"
#include "letzteeingaben.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *roh, size_t groesse)
{
    // In memory where there is a tmpfs for it: a write per input to a disk would slow the run.
    static QTemporaryDir ordner(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/fuzz-XXXXXX")
                                                                         : QDir::tempPath() + QStringLiteral("/fuzz-XXXXXX"));
    const QByteArray bytes(reinterpret_cast<const char *>(roh), qsizetype(groesse));
    {
        QFile datei(QDir(ordner.path()).filePath(letzteEingabenDatei));
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(bytes) != bytes.size())
            std::abort();
    }
    const QDate heute(2024, 3, 15);
    const std::optional<QString> text = ladeLetzteEingaben(ordner.path(), heute);
    const QString lesbar = QString::fromLatin1(bytes.left(200).toHex());
    const bool le = bytes.startsWith("\xff\xfe");
    if (le || bytes.startsWith("\xfe\xff")) {
        PRUEFE(text.has_value() == (bytes.size() % 2 == 0), lesbar);
        if (!text)
            return 0;
        QString erwartet;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            erwartet += QChar(le ? char16_t(a | b << 8) : char16_t(a << 8 | b));
        }
        PRUEFE(text->size() == erwartet.size(), lesbar);
    } else if (QByteArrayView(bytes).isValidUtf8()) {
        PRUEFE(text.has_value(), lesbar);
        PRUEFE(*text == QString::fromUtf8(bytes), lesbar);
    } else {
        PRUEFE(text.has_value(), lesbar);
        PRUEFE(text->size() == bytes.size(), lesbar);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            // Outside 80..9F Windows-1252 is Latin-1.
            PRUEFE((byte >= 0x80 && byte < 0xA0) || text->at(i).unicode() == byte, lesbar);
        }
    }
    const std::optional<Rohwerte> werte = vorbelegung(*text, heute);
    if (werte)
        PRUEFE(werte->slider >= 50 && werte->slider <= 200, lesbar);
    return 0;
}
