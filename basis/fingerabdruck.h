// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>

// What a file read again is recognised by, so that its costly check or decoding is done once:
// its size and a 64-bit hash over all its bytes.
struct Fingerabdruck
{
    qsizetype groesse = -1;
    size_t pruefsumme = 0;

    bool operator==(const Fingerabdruck &) const = default;
};

inline Fingerabdruck fingerabdruck(const QByteArray &bytes)
{
    return {bytes.size(), qHash(bytes, size_t(0x4e6f74656e))};
}
