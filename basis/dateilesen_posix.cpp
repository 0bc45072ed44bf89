// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateilesen.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <time.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
class Deskriptor
{
public:
    explicit Deskriptor(int fd) : fd(fd) {}
    ~Deskriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Deskriptor(const Deskriptor &) = delete;
    Deskriptor &operator=(const Deskriptor &) = delete;

    const int fd;
};

GelesenDatei unlesbar()
{
    return {GelesenDatei::Status::Unlesbar, {}};
}

// One state of the file: another program that writes into it in place changes its size or its
// times, though on many file systems only once per clock tick.
bool gleicherStand(const struct stat &a, const struct stat &b)
{
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
           && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// A writer paused in the middle of a file leaves it still, both passes alike. Only a file whose
// last change is this long ago is taken as it is; one changed just before is looked at again
// once that time has passed.
constexpr long ruheNs = 100'000'000;

long nsSeitAenderung(const struct stat &stand)
{
    timespec jetzt;
    ::clock_gettime(CLOCK_REALTIME, &jetzt);
    const timespec &zuletzt = stand.st_ctim.tv_sec > stand.st_mtim.tv_sec
                                              || (stand.st_ctim.tv_sec == stand.st_mtim.tv_sec
                                                  && stand.st_ctim.tv_nsec > stand.st_mtim.tv_nsec)
                                      ? stand.st_ctim
                                      : stand.st_mtim;
    const long long ns = (long long)(jetzt.tv_sec - zuletzt.tv_sec) * 1'000'000'000LL + (jetzt.tv_nsec - zuletzt.tv_nsec);
    return ns < 0 ? 0 : ns > ruheNs ? ruheNs : long(ns);
}

enum class Lesen { Fertig, Geaendert, Fehler };

// The whole file from its start, never more than the limit plus one byte, as it may grow.
Lesen liesGanz(int fd, qint64 grenze, qint64 erwartet, QByteArray &bytes)
{
    bytes = QByteArray(qsizetype(erwartet) + 1, Qt::Uninitialized);
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == bytes.size()) {
            if (gelesen > grenze)
                return Lesen::Fehler;
            bytes.resize(std::min<qsizetype>(grenze + 1, bytes.size() + 64 * kibibyte));
        }
        const ssize_t n = ::pread(fd, bytes.data() + gelesen, size_t(bytes.size() - gelesen), off_t(gelesen));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Lesen::Fehler;
        }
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
Lesen vergleiche(int fd, const QByteArray &bytes)
{
    char block[64 * 1024];
    qsizetype stelle = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, block, sizeof block, off_t(stelle));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Lesen::Fehler;
        }
        if (n == 0)
            return stelle == bytes.size() ? Lesen::Fertig : Lesen::Geaendert;
        if (stelle + n > bytes.size() || std::memcmp(block, bytes.constData() + stelle, size_t(n)) != 0)
            return Lesen::Geaendert;
        stelle += n;
    }
}

} // namespace

GelesenDatei leseDatei(const QString &pfad, qint64 grenze)
{
    const QByteArray name = QFile::encodeName(pfad);
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; the type is checked below.
    const Deskriptor datei(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (datei.fd < 0) {
        struct stat eintrag;
        if (errno == ENOENT && ::lstat(name.constData(), &eintrag) != 0 && errno == ENOENT)
            return {GelesenDatei::Status::Fehlt, {}};
        return unlesbar();
    }

    struct stat vorher;
    if (::fstat(datei.fd, &vorher) != 0 || !S_ISREG(vorher.st_mode) || vorher.st_size > grenze)
        return unlesbar();

    // A file that another program rewrites meanwhile is read again once; what is kept is one
    // state of it, never the start of one and the end of another.
    for (int versuch = 0; versuch < 2; ++versuch) {
        QByteArray bytes;
        if (liesGanz(datei.fd, grenze, vorher.st_size, bytes) != Lesen::Fertig)
            return unlesbar();
        const Lesen zweiter = vergleiche(datei.fd, bytes);
        if (zweiter == Lesen::Fehler)
            return unlesbar();
        struct stat nachher;
        if (::fstat(datei.fd, &nachher) != 0)
            return unlesbar();
        if (zweiter == Lesen::Fertig && gleicherStand(vorher, nachher)) {
            const long seit = nsSeitAenderung(nachher);
            if (seit >= ruheNs)
                return {GelesenDatei::Status::Gelesen, bytes};
            const timespec warten{0, ruheNs - seit};
            ::nanosleep(&warten, nullptr);
            if (::fstat(datei.fd, &nachher) != 0)
                return unlesbar();
            if (gleicherStand(vorher, nachher) && vergleiche(datei.fd, bytes) == Lesen::Fertig)
                return {GelesenDatei::Status::Gelesen, bytes};
        }
        if (nachher.st_size > grenze)
            return unlesbar();
        vorher = nachher;
    }
    return unlesbar();
}
