// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateilesen.h"

#include "pfad_windows.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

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

// One state of the file: another program that writes into it in place changes its size or
// its times.
struct Stand
{
    LARGE_INTEGER groesse{};
    LARGE_INTEGER geschrieben{};
    LARGE_INTEGER geaendert{};

    bool operator==(const Stand &b) const
    {
        return groesse.QuadPart == b.groesse.QuadPart && geschrieben.QuadPart == b.geschrieben.QuadPart
               && geaendert.QuadPart == b.geaendert.QuadPart;
    }
};

bool stand(HANDLE griff, Stand &ergebnis)
{
    FILE_BASIC_INFO zeiten;
    if (!GetFileSizeEx(griff, &ergebnis.groesse)
        || !GetFileInformationByHandleEx(griff, FileBasicInfo, &zeiten, sizeof zeiten))
        return false;
    ergebnis.geschrieben = zeiten.LastWriteTime;
    ergebnis.geaendert = zeiten.ChangeTime;
    return true;
}

bool liesAb(HANDLE griff, qint64 stelle, char *ziel, DWORD laenge, DWORD &gelesen)
{
    OVERLAPPED ab{};
    ab.Offset = DWORD(stelle & 0xFFFFFFFF);
    ab.OffsetHigh = DWORD(stelle >> 32);
    gelesen = 0;
    // At the end of the file ReadFile with an offset fails with ERROR_HANDLE_EOF.
    return ReadFile(griff, ziel, laenge, &gelesen, &ab) || GetLastError() == ERROR_HANDLE_EOF;
}

enum class Lesen { Fertig, Geaendert, Fehler };

// The whole file from its start, never more than the limit plus one byte, as it may grow.
Lesen liesGanz(HANDLE griff, qint64 grenze, qint64 erwartet, QByteArray &bytes)
{
    bytes = QByteArray(qsizetype(erwartet) + 1, Qt::Uninitialized);
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == bytes.size()) {
            if (gelesen > grenze)
                return Lesen::Fehler;
            bytes.resize(std::min<qsizetype>(grenze + 1, bytes.size() + 64 * kibibyte));
        }
        const DWORD stueck = DWORD(std::min<qsizetype>(bytes.size() - gelesen, 16 * mebibyte));
        DWORD n = 0;
        if (!liesAb(griff, gelesen, bytes.data() + gelesen, stueck, n))
            return Lesen::Fehler;
        if (n == 0)
            break;
        gelesen += n;
    }
    if (gelesen > grenze)
        return Lesen::Fehler;
    bytes.truncate(gelesen);
    return Lesen::Fertig;
}

// Reads the file a second time against what the first pass got: a write between the two
// passes shows even where the file's times don't.
Lesen vergleiche(HANDLE griff, const QByteArray &bytes)
{
    static thread_local char block[64 * 1024];
    qsizetype stelle = 0;
    for (;;) {
        DWORD n = 0;
        if (!liesAb(griff, stelle, block, DWORD(sizeof block), n))
            return Lesen::Fehler;
        if (n == 0)
            return stelle == bytes.size() ? Lesen::Fertig : Lesen::Geaendert;
        if (stelle + n > bytes.size() || std::memcmp(block, bytes.constData() + stelle, n) != 0)
            return Lesen::Geaendert;
        stelle += n;
    }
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
    Stand vorher;
    if (GetFileType(datei.griff) != FILE_TYPE_DISK || !GetFileInformationByHandle(datei.griff, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !stand(datei.griff, vorher) ||
        vorher.groesse.QuadPart > grenze)
        return unlesbar();

    // A file that another program rewrites meanwhile is read again once; what is kept is one
    // state of it, never the start of one and the end of another.
    for (int versuch = 0; versuch < 2; ++versuch) {
        QByteArray bytes;
        if (liesGanz(datei.griff, grenze, vorher.groesse.QuadPart, bytes) != Lesen::Fertig)
            return unlesbar();
        const Lesen zweiter = vergleiche(datei.griff, bytes);
        Stand nachher;
        if (zweiter == Lesen::Fehler || !stand(datei.griff, nachher))
            return unlesbar();
        if (zweiter == Lesen::Fertig && nachher == vorher)
            return {GelesenDatei::Status::Gelesen, bytes};
        if (nachher.groesse.QuadPart > grenze)
            return unlesbar();
        vorher = nachher;
    }
    return unlesbar();
}
