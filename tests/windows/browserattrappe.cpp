// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the browser of web addresses: writes the address it is started with, as one line
// in UTF-8, into a file beside itself named like it plus ".txt".
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2)
        return 2;
    wchar_t selbst[4 * MAX_PATH];
    if (GetModuleFileNameW(nullptr, selbst, MAX_PATH * 4) == 0)
        return 1;
    const std::wstring protokoll = std::wstring(selbst) + L".txt";
    const int laenge = WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, nullptr, 0, nullptr, nullptr);
    std::string adresse(laenge > 0 ? laenge - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, adresse.data(), laenge, nullptr, nullptr);
    FILE *datei = _wfopen(protokoll.c_str(), L"ab");
    if (!datei)
        return 1;
    std::fprintf(datei, "%s\n", adresse.c_str());
    std::fclose(datei);
    return 0;
}
