// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"
#include "schreibzugriff.h"

#include "pfad_windows.h"

#include <QFileInfo>

#include <windows.h>

#include <algorithm>

namespace {

HANDLE alsHandle(qintptr griff)
{
    return reinterpret_cast<HANDLE>(griff);
}

// Whether another program holds the file open so that it can't be replaced: what a PDF viewer
// does with the form it shows. Asking for the right to delete fails exactly then.
bool inAnderemProgrammOffen(const std::wstring &ziel)
{
    const HANDLE griff = CreateFileW(ziel.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                     nullptr);
    if (griff != INVALID_HANDLE_VALUE) {
        CloseHandle(griff);
        return false;
    }
    const DWORD fehler = GetLastError();
    return fehler == ERROR_SHARING_VIOLATION || fehler == ERROR_LOCK_VIOLATION;
}

// Whether any other handle is open on the file: a file open even with every sharing right
// can't be replaced on most file systems.
bool irgendwoOffen(const std::wstring &ziel)
{
    const HANDLE griff = CreateFileW(ziel.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (griff != INVALID_HANDLE_VALUE) {
        CloseHandle(griff);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

// A symbolic link or junction: the entry itself is the program's to replace.
bool istVerknuepfung(const std::wstring &ziel)
{
    WIN32_FIND_DATAW eintrag;
    const HANDLE suche = FindFirstFileW(ziel.c_str(), &eintrag);
    if (suche == INVALID_HANDLE_VALUE)
        return false;
    FindClose(suche);
    return (eintrag.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (eintrag.dwReserved0 == IO_REPARSE_TAG_SYMLINK || eintrag.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

} // namespace

Zielstand zielstand(const QString &pfad)
{
    const std::wstring ziel = windowsPfad(pfad);
    Zielstand stand;
    const DWORD attribute = GetFileAttributesW(ziel.c_str());
    if (attribute == INVALID_FILE_ATTRIBUTES) {
        const DWORD fehler = GetLastError();
        stand.fehler = fehler == ERROR_FILE_NOT_FOUND ? 0 : int(fehler);
        return stand;
    }
    const bool ordner = attribute & FILE_ATTRIBUTE_DIRECTORY;
    if (istVerknuepfung(ziel)) {
        stand.art = ordner ? Zielstand::Art::ordnerverknuepfung : Zielstand::Art::anderes;
    } else if (ordner) {
        stand.art = Zielstand::Art::ordner;
    } else {
        stand.art = Zielstand::Art::datei;
        stand.schreibgeschuetzt = attribute & FILE_ATTRIBUTE_READONLY;
        stand.festgehalten = !stand.schreibgeschuetzt && inAnderemProgrammOffen(ziel);
    }
    return stand;
}

// Longer than the file systems allow, the last part can never be created.
bool nameZuLang(const QString &pfad)
{
    return QFileInfo(pfad).fileName().size() > 255;
}

// MOVEFILE_WRITE_THROUGH has put the entry on the disk already.
void sichereOrdner(const QString &)
{
}

Zwischendatei::~Zwischendatei()
{
    if (griff != -1)
        CloseHandle(alsHandle(griff));
    if (!pfad.isEmpty())
        DeleteFileW(windowsPfad(pfad).c_str());
}

int Zwischendatei::anlegen(const QString &ordner, const QString &name)
{
    const std::wstring kandidat = windowsPfad(ordner, name);
    // CREATE_NEW also refuses a link planted under this name.
    // Hidden while it is written, as the dot hides it on Linux: Explorer shows no half file.
    const HANDLE neu = CreateFileW(kandidat.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (neu == INVALID_HANDLE_VALUE)
        return int(GetLastError());
    griff = reinterpret_cast<qintptr>(neu);
    pfad = QString::fromStdWString(kandidat);
    return 0;
}

// The replacement takes the rights its folder passes on; the old file's own are not copied.
int Zwischendatei::uebernimmRechte(const Zielstand &)
{
    return 0;
}

int Zwischendatei::schreibe(QByteArrayView bytes)
{
    const char *rest = bytes.data();
    qsizetype offen = bytes.size();
    while (offen > 0) {
        DWORD n = 0;
        if (!WriteFile(alsHandle(griff), rest, DWORD(std::min<qsizetype>(offen, 16 * 1024 * 1024)), &n, nullptr))
            return int(GetLastError());
        rest += n;
        offen -= n;
    }
    return 0;
}

int Zwischendatei::abschliessen()
{
    if (!FlushFileBuffers(alsHandle(griff)))
        return int(GetLastError());
    const BOOL ok = CloseHandle(alsHandle(griff));
    griff = -1;
    if (!ok)
        return int(GetLastError());
    // The move keeps the attributes: the finished file must not stay hidden, and keeps the rest
    // (the archive bit that backups go by).
    const std::wstring eigen = windowsPfad(pfad);
    const DWORD attribute = GetFileAttributesW(eigen.c_str());
    if (attribute == INVALID_FILE_ATTRIBUTES)
        return int(GetLastError());
    return SetFileAttributesW(eigen.c_str(), attribute & ~DWORD(FILE_ATTRIBUTE_HIDDEN)) ? 0 : int(GetLastError());
}

int Zwischendatei::ersetze(const QString &ziel, const Zielstand &alt)
{
    const std::wstring name = windowsPfad(ziel);
    // A file can't be moved over a junction; removing it leaves the folder it points to alone.
    if (alt.art == Zielstand::Art::ordnerverknuepfung && !RemoveDirectoryW(name.c_str()))
        return int(GetLastError());
    // MoveFileExW replaces a file link by the file and leaves the link's target alone.
    if (!MoveFileExW(windowsPfad(pfad).c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD fehler = GetLastError();
        // Opened by another program between the check and the move, or open with every
        // sharing right, which still keeps it from being replaced.
        if (fehler == ERROR_ACCESS_DENIED && irgendwoOffen(name))
            return int(ERROR_SHARING_VIOLATION);
        return int(fehler);
    }
    pfad.clear();
    return 0;
}

int Zwischendatei::nimmFreienNamen(const QString &ziel)
{
    // Without MOVEFILE_REPLACE_EXISTING the name is taken only while it is free.
    if (!MoveFileExW(windowsPfad(pfad).c_str(), windowsPfad(ziel).c_str(), MOVEFILE_WRITE_THROUGH))
        return int(GetLastError());
    pfad.clear();
    return 0;
}

QByteArray alsTextdatei(const QString &text)
{
    QString mitCrLf = text;
    mitCrLf.replace(u'\n', QStringLiteral("\r\n"));
    return mitCrLf.toUtf8();
}
