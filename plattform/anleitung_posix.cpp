// SPDX-License-Identifier: GPL-3.0-or-later
#include "anleitung.h"

QStringList anleitungsOrte(const QString &programmOrdner)
{
    // Installed: bin/ beside share/, under any prefix. In the build tree: beside the program.
    return {programmOrdner + QStringLiteral("/../share/notenspiegel/anleitung.html"),
            programmOrdner + QStringLiteral("/anleitung.html")};
}
