// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes reading "kalvoria.txt" from raw bytes, through the checked read of a real file:
// valid UTF-8 comes back as exactly its text, anything else as Windows-1252 with one character
// per byte, and the form's split of whatever comes back never fails.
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
    PRUEFE(text.has_value(), lesbar);
    if (QByteArrayView(bytes).isValidUtf8()) {
        PRUEFE(*text == QString::fromUtf8(bytes), lesbar);
    } else {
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
