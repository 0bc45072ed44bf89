// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"
#include "schreibzugriff.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Zielstand zielstand(const QString &pfad)
{
    const QByteArray ziel = QFile::encodeName(pfad);
    struct stat eintrag {};
    Zielstand stand;
    if (::lstat(ziel.constData(), &eintrag) != 0) {
        stand.fehler = errno == ENOENT ? 0 : errno;
        return stand;
    }
    if (S_ISDIR(eintrag.st_mode)) {
        stand.art = Zielstand::Art::ordner;
    } else if (!S_ISREG(eintrag.st_mode)) {
        stand.art = Zielstand::Art::anderes;
    } else {
        stand.art = Zielstand::Art::datei;
        stand.rechte = eintrag.st_mode & 0777;
        if (::access(ziel.constData(), W_OK) != 0) {
            if (errno == EACCES || errno == EPERM)
                stand.schreibgeschuetzt = true;
            else
                stand.fehler = errno;
        }
    }
    return stand;
}

// The system refuses a long name itself, with ENAMETOOLONG.
bool nameZuLang(const QString &)
{
    return false;
}

// File systems that can't sync a folder have nothing to lose there.
void sichereOrdner(const QString &ziel)
{
    const QByteArray datei = QFile::encodeName(ziel);
    const qsizetype schnitt = datei.lastIndexOf('/');
    const QByteArray ordner = schnitt < 0 ? QByteArray(".") : schnitt == 0 ? QByteArray("/") : datei.left(schnitt);
    const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

Zwischendatei::~Zwischendatei()
{
    if (griff >= 0)
        ::close(int(griff));
    if (!pfad.isEmpty())
        ::unlink(QFile::encodeName(pfad).constData());
}

int Zwischendatei::anlegen(const QString &ordner, const QString &name)
{
    const QString kandidat = ordner + u'/' + name;
    // O_EXCL also refuses a link planted under this name.
    const int fd = ::open(QFile::encodeName(kandidat).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    griff = fd;
    pfad = kandidat;
    return 0;
}

int Zwischendatei::uebernimmRechte(const Zielstand &alt)
{
    return ::fchmod(int(griff), mode_t(alt.rechte)) == 0 ? 0 : errno;
}

int Zwischendatei::schreibe(QByteArrayView bytes)
{
    const char *rest = bytes.data();
    qsizetype offen = bytes.size();
    while (offen > 0) {
        const ssize_t n = ::write(int(griff), rest, size_t(offen));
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

int Zwischendatei::abschliessen()
{
    if (::fdatasync(int(griff)) != 0 && errno != EINVAL)
        return errno;
    const int ergebnis = ::close(int(griff));
    griff = -1;
    return ergebnis == 0 || errno == EINTR ? 0 : errno;
}

int Zwischendatei::ersetze(const QString &ziel, const Zielstand &)
{
    // rename() replaces a link by the file and leaves the link's target alone.
    if (::rename(QFile::encodeName(pfad).constData(), QFile::encodeName(ziel).constData()) != 0)
        return errno;
    pfad.clear();
    return 0;
}

int Zwischendatei::nimmFreienNamen(const QString &ziel)
{
    const QByteArray eigen = QFile::encodeName(pfad);
    const QByteArray name = QFile::encodeName(ziel);
    if (::renameat2(AT_FDCWD, eigen.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0) {
        pfad.clear();
        return 0;
    }
    const int fehler = errno;
    // File systems without that kind of rename: a hard link can't replace a file either. The
    // temporary's own name is removed as on every way out.
    if (fehler == EINVAL || fehler == ENOSYS || fehler == ENOTSUP)
        return ::link(eigen.constData(), name.constData()) == 0 ? 0 : errno;
    return fehler;
}

QByteArray alsTextdatei(const QString &text)
{
    return text.toUtf8();
}
