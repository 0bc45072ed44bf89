// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateilesen.h"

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

GelesenDatei unlesbar()
{
    return {GelesenDatei::Status::Unlesbar, {}};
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

    struct stat art;
    if (::fstat(datei.fd, &art) != 0 || !S_ISREG(art.st_mode) || art.st_size > grenze)
        return unlesbar();

    // The file may grow while it is read: never take more than the limit plus one byte.
    QByteArray bytes(qsizetype(art.st_size) + 1, Qt::Uninitialized);
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == bytes.size()) {
            if (gelesen > grenze)
                return unlesbar();
            bytes.resize(std::min<qsizetype>(grenze + 1, bytes.size() + 64 * kibibyte));
        }
        const ssize_t n = ::read(datei.fd, bytes.data() + gelesen, size_t(bytes.size() - gelesen));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return unlesbar();
        }
        if (n == 0)
            break;
        gelesen += n;
    }
    if (gelesen > grenze)
        return unlesbar();
    bytes.truncate(gelesen);
    return {GelesenDatei::Status::Gelesen, bytes};
}
