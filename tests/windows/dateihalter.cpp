// SPDX-License-Identifier: GPL-3.0-or-later
// Holds one file open without any sharing, as a PDF viewer on Windows holds the form it shows,
// until the given seconds are over or a file named like it plus ".los" appears.
// Usage: dateihalter DATEI SEKUNDEN; prints "offen" once it holds the file.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 3)
        return 2;
    const HANDLE datei = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (datei == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "dateihalter: Fehler %lu\n", GetLastError());
        return 1;
    }
    std::printf("offen\n");
    std::fflush(stdout);
    const std::wstring los = std::wstring(argv[1]) + L".los";
    for (long i = 0; i < 10 * std::wcstol(argv[2], nullptr, 10); ++i) {
        if (GetFileAttributesW(los.c_str()) != INVALID_FILE_ATTRIBUTES)
            break;
        Sleep(100);
    }
    CloseHandle(datei);
    return 0;
}
