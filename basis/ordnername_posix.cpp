// SPDX-License-Identifier: GPL-3.0-or-later
#include "ordnername.h"

#include <QDir>
#include <QFileInfo>

Ordnerschreibweise ordnerschreibweise()
{
    // The working folder comes back from the system with links resolved; HOME may go through one.
    const QString heim = QDir::homePath();
    const QString echt = QFileInfo(heim).canonicalFilePath();
    Ordnerschreibweise s;
    s.kuerzel = {{heim, QStringLiteral("~")}};
    if (!echt.isEmpty() && echt != heim)
        s.kuerzel.append({echt, QStringLiteral("~")});
    return s;
}
