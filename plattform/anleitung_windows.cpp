// SPDX-License-Identifier: GPL-3.0-or-later
#include "anleitung.h"

QStringList anleitungsOrte(const QString &programmOrdner)
{
    // The program's folder holds everything it came with, wherever it was copied.
    return {programmOrdner + QStringLiteral("/anleitung.html")};
}
