// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"

#include "dateifehler.h"
#include "pfad_windows.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <windows.h>

#include <algorithm>

namespace {

// The temporary file: closed, and removed unless it was moved into place.
struct Zwischendatei
{
    static constexpr qsizetype pufferGroesse = 1024 * 1024;

    std::wstring name;
    HANDLE griff = INVALID_HANDLE_VALUE;
    QByteArray puffer;

    ~Zwischendatei()
    {
        if (griff != INVALID_HANDLE_VALUE)
            CloseHandle(griff);
        if (!name.empty())
            DeleteFileW(name.c_str());
    }

    // A short name of its own, so that it fits wherever the final name fits.
    DWORD anlegen(const QString &ordner)
    {
        static constexpr char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        const std::wstring anfang = windowsPfad(ordner, QStringLiteral(".notenspiegel-"));
        for (int versuch = 0; versuch < 100; ++versuch) {
            std::wstring kandidat = anfang;
            for (int i = 0; i < 8; ++i)
                kandidat += wchar_t(zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)]);
            // CREATE_NEW also refuses a link planted under this name.
            // Hidden while it is written, as the dot hides it on Linux: Explorer shows no half file.
            griff = CreateFileW(kandidat.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
            if (griff != INVALID_HANDLE_VALUE) {
                name = kandidat;
                return ERROR_SUCCESS;
            }
            const DWORD fehler = GetLastError();
            if (fehler != ERROR_FILE_EXISTS && fehler != ERROR_ALREADY_EXISTS)
                return fehler;
        }
        return ERROR_FILE_EXISTS;
    }

    DWORD schreiben(QByteArrayView inhalt) const
    {
        const char *rest = inhalt.data();
        qsizetype offen = inhalt.size();
        while (offen > 0) {
            DWORD n = 0;
            if (!WriteFile(griff, rest, DWORD(std::min<qsizetype>(offen, 16 * 1024 * 1024)), &n, nullptr))
                return GetLastError();
            rest += n;
            offen -= n;
        }
        return ERROR_SUCCESS;
    }

    // Small pieces are collected, so that a made file costs few system calls.
    DWORD teil(QByteArrayView stueck)
    {
        if (puffer.size() + stueck.size() < pufferGroesse) {
            puffer.append(stueck);
            return ERROR_SUCCESS;
        }
        if (const DWORD fehler = leeren())
            return fehler;
        if (stueck.size() >= pufferGroesse)
            return schreiben(stueck);
        puffer.append(stueck);
        return ERROR_SUCCESS;
    }

    DWORD leeren()
    {
        const DWORD fehler = schreiben(puffer);
        puffer.clear();
        return fehler;
    }

    // A full disk may only show when the data reach it, and on network drives at close.
    DWORD abschliessen()
    {
        if (const DWORD fehler = leeren())
            return fehler;
        if (!FlushFileBuffers(griff))
            return GetLastError();
        const BOOL ok = CloseHandle(griff);
        griff = INVALID_HANDLE_VALUE;
        if (!ok)
            return GetLastError();
        // The move keeps the attributes: the finished file must not stay hidden, and keeps the rest
        // (the archive bit that backups go by).
        const DWORD attribute = GetFileAttributesW(name.c_str());
        if (attribute == INVALID_FILE_ATTRIBUTES)
            return GetLastError();
        return SetFileAttributesW(name.c_str(), attribute & ~DWORD(FILE_ATTRIBUTE_HIDDEN)) ? ERROR_SUCCESS : GetLastError();
    }
};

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

// The last part of the path: longer than the file systems allow, it can never be created.
bool nameZuLang(const QString &pfad)
{
    return QFileInfo(pfad).fileName().size() > 255;
}

} // namespace

std::optional<QString> schreibeDatei(const QString &pfad, const QByteArray &inhalt)
{
    return schreibeDatei(pfad, [&inhalt](const Teilschreiber &schreibe) -> std::optional<QString> {
        schreibe(inhalt);
        return std::nullopt;
    });
}

std::optional<QString> schreibeDatei(const QString &pfad, const Erzeuger &erzeuge)
{
    if (nameZuLang(pfad))
        return dateiFehlerGrund(ERROR_FILENAME_EXCED_RANGE);
    const std::wstring ziel = windowsPfad(pfad);
    bool ordnerVerknuepfung = false;
    const DWORD art = GetFileAttributesW(ziel.c_str());
    if (art != INVALID_FILE_ATTRIBUTES) {
        const bool verknuepfung = istVerknuepfung(ziel);
        if ((art & FILE_ATTRIBUTE_DIRECTORY) && !verknuepfung)
            return dateiFehlerGrund(ERROR_DIRECTORY_NOT_SUPPORTED);
        ordnerVerknuepfung = verknuepfung && (art & FILE_ATTRIBUTE_DIRECTORY);
        // Write protection on the file itself is the owner's wish, even where the
        // folder would let the program replace it.
        if (!verknuepfung && (art & FILE_ATTRIBUTE_READONLY))
            return dateiFehlerGrund(ERROR_WRITE_PROTECT);
        if (!verknuepfung && inAnderemProgrammOffen(ziel))
            return dateiFehlerGrund(ERROR_SHARING_VIOLATION);
    } else if (const DWORD fehler = GetLastError(); fehler != ERROR_FILE_NOT_FOUND) {
        return dateiFehlerGrund(fehler);
    }

    Zwischendatei zwischen;
    if (const DWORD fehler = zwischen.anlegen(QFileInfo(pfad).path()))
        return dateiFehlerGrund(fehler);
    DWORD schreibFehler = ERROR_SUCCESS;
    const std::optional<QString> grund = erzeuge([&zwischen, &schreibFehler](QByteArrayView teil) {
        if (schreibFehler == ERROR_SUCCESS)
            schreibFehler = zwischen.teil(teil);
        return schreibFehler == ERROR_SUCCESS;
    });
    if (schreibFehler != ERROR_SUCCESS)
        return dateiFehlerGrund(schreibFehler);
    if (grund)
        return grund;
    if (const DWORD fehler = zwischen.abschliessen())
        return dateiFehlerGrund(fehler);
    // A file can't be moved over a junction; removing it leaves the folder it points to alone.
    if (ordnerVerknuepfung && !RemoveDirectoryW(ziel.c_str()))
        return dateiFehlerGrund(GetLastError());
    // MoveFileExW replaces a file link by the file and leaves the link's target alone.
    if (!MoveFileExW(zwischen.name.c_str(), ziel.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD fehler = GetLastError();
        // Opened by another program between the check and the move, or open with every
        // sharing right, which still keeps it from being replaced.
        if (fehler == ERROR_ACCESS_DENIED && irgendwoOffen(ziel))
            return dateiFehlerGrund(ERROR_SHARING_VIOLATION);
        return dateiFehlerGrund(fehler);
    }
    zwischen.name.clear();
    return std::nullopt;
}

std::optional<QString> legeNeueDateiAn(const QString &pfad, const QByteArray &inhalt)
{
    if (nameZuLang(pfad))
        return dateiFehlerGrund(ERROR_FILENAME_EXCED_RANGE);
    Zwischendatei zwischen;
    if (const DWORD fehler = zwischen.anlegen(QFileInfo(pfad).path()))
        return dateiFehlerGrund(fehler);
    if (const DWORD fehler = zwischen.schreiben(inhalt))
        return dateiFehlerGrund(fehler);
    if (const DWORD fehler = zwischen.abschliessen())
        return dateiFehlerGrund(fehler);
    const std::wstring ziel = windowsPfad(pfad);
    // Without MOVEFILE_REPLACE_EXISTING the name is taken only while it is free.
    if (MoveFileExW(zwischen.name.c_str(), ziel.c_str(), MOVEFILE_WRITE_THROUGH)) {
        zwischen.name.clear();
        return std::nullopt;
    }
    const DWORD fehler = GetLastError();
    // A file that appeared under that name meanwhile is the teacher's: it stays.
    if (fehler == ERROR_ALREADY_EXISTS || fehler == ERROR_FILE_EXISTS)
        return std::nullopt;
    return dateiFehlerGrund(fehler);
}

QByteArray alsTextdatei(const QString &text)
{
    QString mitCrLf = text;
    mitCrLf.replace(u'\n', QStringLiteral("\r\n"));
    return mitCrLf.toUtf8();
}
