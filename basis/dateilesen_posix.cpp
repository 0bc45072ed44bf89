// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateilesen.h"

#include "dateifehler.h"
#include "dateistand.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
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

qint64 ns(const timespec &zeit)
{
    return qint64(zeit.tv_sec) * 1'000'000'000 + zeit.tv_nsec;
}

Dateistand standVon(const struct stat &eintrag)
{
    return {qint64(eintrag.st_size), ns(eintrag.st_mtim), ns(eintrag.st_ctim)};
}

} // namespace

GelesenDatei leseDatei(const QString &pfad, qint64 grenze)
{
    const QByteArray name = QFile::encodeName(pfad);
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; the type is checked below.
    const Deskriptor datei(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (datei.fd < 0) {
        const int fehler = errno;
        struct stat eintrag;
        if (fehler == ENOENT && ::lstat(name.constData(), &eintrag) != 0 && errno == ENOENT)
            return {GelesenDatei::Status::Fehlt, {}, {}};
        // The entry is there: a link whose target is missing. A socket can't be opened at all.
        if (fehler == ENOENT)
            return unlesbar(grundText(Fehlergrund::verknuepfungOhneZiel));
        return unlesbar(fehler == ENXIO ? grundText(Fehlergrund::keineGewoehnlicheDatei) : dateiFehlerGrund(fehler));
    }

    struct stat art;
    if (::fstat(datei.fd, &art) != 0)
        return unlesbar(dateiFehlerGrund(errno));
    if (!S_ISREG(art.st_mode))
        return unlesbar(grundText(S_ISDIR(art.st_mode) ? Fehlergrund::istEinOrdner : Fehlergrund::keineGewoehnlicheDatei));
    if (art.st_size > grenze)
        return unlesbar(grundText(Fehlergrund::dateiZuGross));

    const Lesezugriff zugriff{
        [&datei](qint64 stelle, char *ziel, qint64 laenge) -> std::optional<qint64> {
            for (;;) {
                const ssize_t n = ::pread(datei.fd, ziel, size_t(laenge), off_t(stelle));
                if (n >= 0)
                    return qint64(n);
                if (errno != EINTR)
                    return std::nullopt;
            }
        },
        [&datei]() -> std::optional<Dateistand> {
            struct stat eintrag;
            if (::fstat(datei.fd, &eintrag) != 0)
                return std::nullopt;
            return standVon(eintrag);
        },
    };
    return leseGanzUndStill(zugriff, standVon(art), grenze);
}
