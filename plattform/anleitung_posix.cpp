// SPDX-License-Identifier: GPL-3.0-or-later
#include "anleitung.h"

#include <QDesktopServices>
#include <QUrl>

QStringList anleitungsOrte(const QString &programmOrdner)
{
    // Installed: bin/ beside share/, under any prefix. In the build tree: beside the program.
    return {programmOrdner + QStringLiteral("/../share/notenspiegel/anleitung.html"),
            programmOrdner + QStringLiteral("/anleitung.html")};
}

QString anleitungsKapitel()
{
    // The page begins with the chapters for Linux: it opens at its beginning.
    return {};
}

bool zeigeImBrowser(const QUrl &adresse)
{
    return QDesktopServices::openUrl(adresse);
}
