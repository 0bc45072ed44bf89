// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateilesen.h"

#include <QByteArray>

#include <functional>
#include <optional>

// One state of an open file: a program that writes into it in place changes its size or one
// of its times, though on many file systems only once per clock tick.
struct Dateistand
{
    qint64 groesse = 0;
    qint64 geschriebenNs = 0; // last change of the content, ns since 1970
    qint64 geaendertNs = 0;   // last change of the content or the entry, ns since 1970

    bool operator==(const Dateistand &) const = default;
};

// What the checked read needs of the system for one open regular file.
struct Lesezugriff
{
    // Reads up to `laenge` bytes at `stelle`: how many, 0 at the end, none on an error.
    std::function<std::optional<qint64>(qint64 stelle, char *ziel, qint64 laenge)> lies;
    std::function<std::optional<Dateistand>()> stand;
};

// Reads the open file whole and as one state of it: a file rewritten while it is read is read
// again once, else refused (Unlesbar), as is one that grows beyond the limit.
GelesenDatei leseGanzUndStill(const Lesezugriff &zugriff, const Dateistand &anfang, qint64 grenze);
