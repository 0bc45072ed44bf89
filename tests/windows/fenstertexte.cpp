// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the text of every control in the visible window whose title begins with the given one,
// one line each in UTF-8: what a page of the installer's wizard says (its title gains a page's
// caption), which no screenshot gives as text.
// Usage: fenstertexte TITELANFANG
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

BOOL CALLBACK schreibeText(HWND fenster, LPARAM)
{
    if (!IsWindowVisible(fenster))
        return TRUE;
    wchar_t text[1024];
    const int laenge = GetWindowTextW(fenster, text, int(std::size(text)));
    if (laenge <= 0)
        return TRUE;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, laenge, nullptr, 0, nullptr, nullptr);
    std::string zeile(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, laenge, zeile.data(), bytes, nullptr, nullptr);
    std::printf("%s\n", zeile.c_str());
    return TRUE;
}

struct Suche
{
    const wchar_t *anfang;
    HWND gefunden = nullptr;
};

BOOL CALLBACK pruefeFenster(HWND fenster, LPARAM suche)
{
    auto *s = reinterpret_cast<Suche *>(suche);
    wchar_t titel[1024];
    if (IsWindowVisible(fenster) && GetWindowTextW(fenster, titel, int(std::size(titel))) > 0
        && std::wcsncmp(titel, s->anfang, std::wcslen(s->anfang)) == 0) {
        s->gefunden = fenster;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2)
        return 2;
    Suche suche{argv[1]};
    EnumWindows(pruefeFenster, reinterpret_cast<LPARAM>(&suche));
    if (!suche.gefunden)
        return 1;
    EnumChildWindows(suche.gefunden, schreibeText, 0);
    std::fflush(stdout);
    return 0;
}
