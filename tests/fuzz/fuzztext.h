// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Turns the fuzzer's bytes into the text a function gets. A first byte with its lowest bit
// clear takes the rest as UTF-8, as in the seed files ("0" then readable text); a set bit takes
// the rest as UTF-16 little-endian, which also reaches lone surrogates that UTF-8 can't carry.
inline QString fuzzText(const uint8_t *daten, size_t groesse)
{
    if (groesse == 0)
        return {};
    const char *rest = reinterpret_cast<const char *>(daten + 1);
    const qsizetype laenge = qsizetype(groesse - 1);
    if ((daten[0] & 1) == 0)
        return QString::fromUtf8(rest, laenge);
    QString text(laenge / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uint8_t(rest[2 * i]) | uint8_t(rest[2 * i + 1]) << 8));
    return text;
}

// The fields of a multi-field input: the text split at line feeds, missing ones empty.
inline QStringList fuzzFelder(const QString &text, qsizetype anzahl)
{
    QStringList felder = text.split(u'\n');
    while (felder.size() < anzahl)
        felder.append(QString());
    return felder;
}

// A readable form of a text for a failure message: printable ASCII as is, the rest as \uXXXX.
inline QByteArray lesbar(const QString &text)
{
    QByteArray aus;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\')
            aus += char(c.unicode());
        else
            aus += QByteArray("\\u") + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return aus;
}

[[noreturn]] inline void eigenschaftVerletzt(const char *bedingung, const char *datei, int zeile,
                                             const QString &text)
{
    std::fprintf(stderr, "%s:%d: Eigenschaft verletzt: %s\n  Eingabe: \"%s\"\n", datei, zeile,
                 bedingung, lesbar(text).constData());
    std::abort();
}

// Checks one property of a result; a violation aborts, so libFuzzer keeps the input as a crash.
#define PRUEFE(bedingung, text)                                                                \
    do {                                                                                       \
        if (!(bedingung))                                                                      \
            eigenschaftVerletzt(#bedingung, __FILE__, __LINE__, (text));                       \
    } while (false)
