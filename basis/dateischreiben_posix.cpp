// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"

#include "dateifehler.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file: closed, and removed unless it was renamed into place.
struct Zwischendatei
{
    static constexpr qsizetype pufferGroesse = 1024 * 1024;

    QByteArray name;
    int fd = -1;
    QByteArray puffer;

    ~Zwischendatei()
    {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty())
            ::unlink(name.constData());
    }

    // A short name of its own, so that it fits wherever the final name fits.
    int anlegen(const QString &ordner)
    {
        static constexpr char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (int versuch = 0; versuch < 100; ++versuch) {
            QByteArray kandidat = QFile::encodeName(ordner) + "/.notenspiegel-";
            for (int i = 0; i < 8; ++i)
                kandidat += zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)];
            // O_EXCL also refuses a link planted under this name.
            fd = ::open(kandidat.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                name = kandidat;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    int schreiben(QByteArrayView inhalt) const
    {
        const char *rest = inhalt.data();
        qsizetype offen = inhalt.size();
        while (offen > 0) {
            const ssize_t n = ::write(fd, rest, size_t(offen));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            rest += n;
            offen -= n;
        }
        return 0;
    }

    // Small pieces are collected, so that a made file costs few system calls.
    int teil(QByteArrayView stueck)
    {
        if (puffer.size() + stueck.size() < pufferGroesse) {
            puffer.append(stueck);
            return 0;
        }
        if (const int fehler = leeren())
            return fehler;
        if (stueck.size() >= pufferGroesse)
            return schreiben(stueck);
        puffer.append(stueck);
        return 0;
    }

    int leeren()
    {
        const int fehler = schreiben(puffer);
        puffer.clear();
        return fehler;
    }

    // A full disk may only show when the data reach it, and on network drives at close.
    int abschliessen()
    {
        if (const int fehler = leeren())
            return fehler;
        if (::fdatasync(fd) != 0 && errno != EINVAL)
            return errno;
        const int ergebnis = ::close(fd);
        fd = -1;
        return ergebnis == 0 || errno == EINTR ? 0 : errno;
    }
};

// Makes a finished rename survive a power cut: the folder's entry is on the disk too. File
// systems that can't sync a folder have nothing to lose there.
void ordnerSichern(const QByteArray &datei)
{
    const qsizetype schnitt = datei.lastIndexOf('/');
    const QByteArray ordner = schnitt < 0 ? QByteArray(".") : schnitt == 0 ? QByteArray("/") : datei.left(schnitt);
    const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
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
    const QByteArray ziel = QFile::encodeName(pfad);
    struct stat alt {};
    bool alteRechte = false;
    if (::lstat(ziel.constData(), &alt) == 0) {
        if (S_ISDIR(alt.st_mode))
            return dateiFehlerGrund(EISDIR);
        if (S_ISREG(alt.st_mode)) {
            // Write protection on the file itself is the owner's wish, even where the
            // folder would let the program replace it.
            if (::access(ziel.constData(), W_OK) != 0)
                return errno == EACCES || errno == EPERM ? QStringLiteral("Schreibgeschützt")
                                                         : dateiFehlerGrund(errno);
            alteRechte = true;
        }
    } else if (errno != ENOENT) {
        return dateiFehlerGrund(errno);
    }

    Zwischendatei zwischen;
    if (const int fehler = zwischen.anlegen(QFileInfo(pfad).path()))
        return dateiFehlerGrund(fehler);
    if (alteRechte && ::fchmod(zwischen.fd, alt.st_mode & 0777) != 0)
        return dateiFehlerGrund(errno);
    int schreibFehler = 0;
    const std::optional<QString> grund = erzeuge([&zwischen, &schreibFehler](QByteArrayView teil) {
        if (schreibFehler == 0)
            schreibFehler = zwischen.teil(teil);
        return schreibFehler == 0;
    });
    if (schreibFehler != 0)
        return dateiFehlerGrund(schreibFehler);
    if (grund)
        return grund;
    if (const int fehler = zwischen.abschliessen())
        return dateiFehlerGrund(fehler);
    // rename() replaces a link by the file and leaves the link's target alone.
    if (::rename(zwischen.name.constData(), ziel.constData()) != 0)
        return dateiFehlerGrund(errno);
    zwischen.name.clear();
    ordnerSichern(ziel);
    return std::nullopt;
}

std::optional<QString> legeNeueDateiAn(const QString &pfad, const QByteArray &inhalt)
{
    Zwischendatei zwischen;
    if (const int fehler = zwischen.anlegen(QFileInfo(pfad).path()))
        return dateiFehlerGrund(fehler);
    if (const int fehler = zwischen.schreiben(inhalt))
        return dateiFehlerGrund(fehler);
    if (const int fehler = zwischen.abschliessen())
        return dateiFehlerGrund(fehler);
    const QByteArray ziel = QFile::encodeName(pfad);
    if (::renameat2(AT_FDCWD, zwischen.name.constData(), AT_FDCWD, ziel.constData(), RENAME_NOREPLACE) == 0) {
        zwischen.name.clear();
        ordnerSichern(ziel);
        return std::nullopt;
    }
    int fehler = errno;
    // File systems without that kind of rename: a hard link can't replace a file either.
    if (fehler == EINVAL || fehler == ENOSYS || fehler == ENOTSUP)
        fehler = ::link(zwischen.name.constData(), ziel.constData()) == 0 ? 0 : errno;
    // A file that appeared under that name meanwhile is the teacher's: it stays.
    if (fehler == 0)
        ordnerSichern(ziel);
    if (fehler == 0 || fehler == EEXIST)
        return std::nullopt;
    return dateiFehlerGrund(fehler);
}

QByteArray alsTextdatei(const QString &text)
{
    return text.toUtf8();
}
