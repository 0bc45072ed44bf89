// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateilesen.h"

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

GelesenDatei unlesbar()
{
    return {GelesenDatei::Status::Unlesbar, {}};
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
        if ((fehler == ERROR_FILE_NOT_FOUND || fehler == ERROR_PATH_NOT_FOUND) &&
            GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES)
            return {GelesenDatei::Status::Fehlt, {}};
        return unlesbar();
    }

    // Devices (CON, NUL, COM1) and pipes open like files; only a file on a disk is read.
    BY_HANDLE_FILE_INFORMATION info;
    LARGE_INTEGER groesse;
    if (GetFileType(datei.griff) != FILE_TYPE_DISK || !GetFileInformationByHandle(datei.griff, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !GetFileSizeEx(datei.griff, &groesse) ||
        groesse.QuadPart > grenze)
        return unlesbar();

    // The file may grow while it is read: never take more than the limit plus one byte.
    QByteArray bytes(qsizetype(groesse.QuadPart) + 1, Qt::Uninitialized);
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == bytes.size()) {
            if (gelesen > grenze)
                return unlesbar();
            bytes.resize(std::min<qsizetype>(grenze + 1, bytes.size() + 64 * kibibyte));
        }
        const DWORD stueck = DWORD(std::min<qsizetype>(bytes.size() - gelesen, 16 * mebibyte));
        DWORD n = 0;
        if (!ReadFile(datei.griff, bytes.data() + gelesen, stueck, &n, nullptr))
            return unlesbar();
        if (n == 0)
            break;
        gelesen += n;
    }
    if (gelesen > grenze)
        return unlesbar();
    bytes.truncate(gelesen);
    return {GelesenDatei::Status::Gelesen, bytes};
}
