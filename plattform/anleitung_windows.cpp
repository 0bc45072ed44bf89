// SPDX-License-Identifier: GPL-3.0-or-later
#include "anleitung.h"

#include <QDesktopServices>
#include <QUrl>

#include <iterator>

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

QStringList anleitungsOrte(const QString &programmOrdner)
{
    // The program's folder holds everything it came with, wherever it was copied.
    return {programmOrdner + QStringLiteral("/anleitung.html")};
}

QString anleitungsKapitel()
{
    // The heading „Unter Windows“, as the HTML page's anchors write it.
    return QStringLiteral("unter-windows");
}

bool zeigeImBrowser(const QUrl &adresse)
{
    // ShellExecute of a file: address opens the file's path with the program for .html and
    // drops everything after "#". The browser for web addresses gets the whole address as its
    // argument instead, and keeps the chapter.
    wchar_t browser[4 * MAX_PATH];
    DWORD laenge = DWORD(std::size(browser));
    if (AssocQueryStringW(ASSOCF_IS_PROTOCOL | ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L"http", L"open",
                          browser, &laenge) == S_OK) {
        const QString argument = QLatin1Char('"') + adresse.toString(QUrl::FullyEncoded) + QLatin1Char('"');
        const auto ergebnis = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, nullptr, browser, reinterpret_cast<const wchar_t *>(argument.utf16()),
                          nullptr, SW_SHOWNORMAL));
        if (ergebnis > 32)
            return true;
    }
    // No browser for web addresses: the page at its beginning, as a double-click opens it.
    return QDesktopServices::openUrl(adresse.adjusted(QUrl::RemoveFragment));
}
