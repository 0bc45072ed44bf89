// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file: closed, and removed unless it was renamed into place.
struct Zwischendatei
{
    QByteArray name;
    int fd = -1;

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

    int schreiben(const QByteArray &inhalt) const
    {
        const char *rest = inhalt.constData();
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

    // A full disk may only show when the data reach it, and on network drives at close.
    int abschliessen()
    {
        if (::fdatasync(fd) != 0 && errno != EINVAL)
            return errno;
        const int ergebnis = ::close(fd);
        fd = -1;
        return ergebnis == 0 || errno == EINTR ? 0 : errno;
    }
};

} // namespace

std::optional<QString> schreibeDatei(const QString &pfad, const QByteArray &inhalt)
{
    return schreibeDatei(pfad, QByteArrayList{inhalt});
}

std::optional<QString> schreibeDatei(const QString &pfad, const QByteArrayList &teile)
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
    for (const QByteArray &teil : teile) {
        if (const int fehler = zwischen.schreiben(teil))
            return dateiFehlerGrund(fehler);
    }
    if (const int fehler = zwischen.abschliessen())
        return dateiFehlerGrund(fehler);
    // rename() replaces a link by the file and leaves the link's target alone.
    if (::rename(zwischen.name.constData(), ziel.constData()) != 0)
        return dateiFehlerGrund(errno);
    zwischen.name.clear();
    return std::nullopt;
}

QString dateiFehlerGrund(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Datenträger voll");
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert");
    case EISDIR:
        return QStringLiteral("Ist ein Ordner");
    case EROFS:
        return QStringLiteral("Schreibgeschützt");
    case ENAMETOOLONG:
        return QStringLiteral("Name zu lang");
    case EINVAL:
    case EILSEQ:
        return QStringLiteral("Name ungültig");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Ordner nicht gefunden");
    case ELOOP:
        return QStringLiteral("Zu viele Verknüpfungen");
    case EIO:
        return QStringLiteral("Lese- oder Schreibfehler des Datenträgers");
    case EFBIG:
        return QStringLiteral("Datei zu groß");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele offene Dateien");
    case ENOMEM:
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Datei wird gerade benutzt");
    case EEXIST:
        return QStringLiteral("Datei ist schon vorhanden");
    case EXDEV:
        return QStringLiteral("Anderer Datenträger");
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
        return QStringLiteral("Netzlaufwerk nicht erreichbar");
    default:
        return QStringLiteral("Systemfehler Nr. %1").arg(fehlernummer);
    }
}
