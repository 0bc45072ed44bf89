// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateilesen.h"

#include "dateifehler.h"
#include "dateistand.h"
#include "pfad_windows.h"

#include <windows.h>

#include <algorithm>

namespace {

// Closes the handle on every way out.
class Griff
{
public:
    explicit Griff(HANDLE griff) : griff(griff) {}
    ~Griff()
    {
        if (griff != INVALID_HANDLE_VALUE)
            CloseHandle(griff);
    }
    Griff(const Griff &) = delete;
    Griff &operator=(const Griff &) = delete;

    const HANDLE griff;
};

// FILETIME counts 100 ns from 1601.
qint64 ns(const LARGE_INTEGER &zeit)
{
    return (zeit.QuadPart - 116'444'736'000'000'000LL) * 100;
}

std::optional<Dateistand> stand(HANDLE griff)
{
    LARGE_INTEGER groesse;
    FILE_BASIC_INFO zeiten;
    if (!GetFileSizeEx(griff, &groesse) || !GetFileInformationByHandleEx(griff, FileBasicInfo, &zeiten, sizeof zeiten))
        return std::nullopt;
    return Dateistand{groesse.QuadPart, ns(zeiten.LastWriteTime), ns(zeiten.ChangeTime)};
}

} // namespace

GelesenDatei leseDatei(const QString &pfad, qint64 grenze)
{
    const std::wstring name = windowsPfad(pfad);
    // Others may go on writing, renaming or deleting it: the program only reads a snapshot.
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder doesn't open at all.
    const Griff datei(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (datei.griff == INVALID_HANDLE_VALUE) {
        const DWORD fehler = GetLastError();
        // A link whose target is missing still exists as an entry of its own.
        const DWORD attribute = GetFileAttributesW(name.c_str());
        if ((fehler == ERROR_FILE_NOT_FOUND || fehler == ERROR_PATH_NOT_FOUND) && attribute == INVALID_FILE_ATTRIBUTES)
            return {GelesenDatei::Status::Fehlt, {}, {}};
        if (attribute != INVALID_FILE_ATTRIBUTES && (attribute & FILE_ATTRIBUTE_DIRECTORY))
            return unlesbar(grundText(Fehlergrund::istEinOrdner));
        return unlesbar(dateiFehlerGrund(int(fehler)));
    }

    // Devices (CON, NUL, COM1) and pipes open like files; only a file on a disk is read.
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(datei.griff) != FILE_TYPE_DISK)
        return unlesbar(grundText(Fehlergrund::keineGewoehnlicheDatei));
    if (!GetFileInformationByHandle(datei.griff, &info))
        return unlesbar(dateiFehlerGrund(int(GetLastError())));
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return unlesbar(grundText(Fehlergrund::istEinOrdner));
    const std::optional<Dateistand> anfang = stand(datei.griff);
    if (!anfang)
        return unlesbar(dateiFehlerGrund(int(GetLastError())));
    if (anfang->groesse > grenze)
        return unlesbar(grundText(Fehlergrund::dateiZuGross));

    const Lesezugriff zugriff{
        [&datei](qint64 stelle, char *ziel, qint64 laenge) -> std::optional<qint64> {
            OVERLAPPED ab{};
            ab.Offset = DWORD(stelle & 0xFFFFFFFF);
            ab.OffsetHigh = DWORD(stelle >> 32);
            DWORD n = 0;
            // At the end of the file ReadFile with an offset fails with ERROR_HANDLE_EOF.
            if (!ReadFile(datei.griff, ziel, DWORD(std::min<qint64>(laenge, 16 * mebibyte)), &n, &ab)
                && GetLastError() != ERROR_HANDLE_EOF)
                return std::nullopt;
            return qint64(n);
        },
        [&datei] { return stand(datei.griff); },
    };
    return leseGanzUndStill(zugriff, *anfang, grenze);
}
