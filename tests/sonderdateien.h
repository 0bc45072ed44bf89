// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QTest>

#include <csignal>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Special files in place of the program's input files, and a watchdog so that a read that
// blocks fails the test instead of hanging it.

inline void haengt(int)
{
    const char text[] = "FEHLER: ein Lesevorgang hängt\n";
    [[maybe_unused]] const ssize_t n = ::write(2, text, sizeof text - 1);
    ::_exit(3);
}

inline void wacheAn(unsigned sekunden)
{
    std::signal(SIGALRM, haengt);
    ::alarm(sekunden);
}

inline void wacheAus()
{
    ::alarm(0);
}

// Lays out `art` under `pfad`: "fifo", "dev-zero" (a link to /dev/zero), "ordner", "socket",
// "haengend" (a dangling link), "duenn:N" (a sparse file of N bytes), "bytes:N" (N bytes "x").
inline void legeAn(const QString &pfad, const QString &art)
{
    const QByteArray name = QFile::encodeName(pfad);
    if (art == u"fifo") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (art == u"dev-zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), pfad));
    } else if (art == u"ordner") {
        QVERIFY(QDir().mkdir(pfad));
    } else if (art == u"socket") {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        QVERIFY(size_t(name.size()) < sizeof adresse.sun_path);
        std::memcpy(adresse.sun_path, name.constData(), size_t(name.size()));
        QCOMPARE(::bind(s, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse), 0);
        ::close(s);
    } else if (art == u"haengend") {
        QVERIFY(QFile::link(pfad + QStringLiteral(".ziel"), pfad));
    } else if (art.startsWith(u"duenn:")) {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(art.mid(6).toLongLong()));
    } else if (art.startsWith(u"bytes:")) {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray bytes(art.mid(6).toLongLong(), 'x');
        QCOMPARE(f.write(bytes), bytes.size());
    }
}

// What stands under the name now: type, size and allocated blocks, and for a regular file of
// up to 100 MiB a hash of its bytes. Nothing else is opened: a FIFO or device would block.
inline QString eintrag(const QString &pfad)
{
    struct stat s;
    if (::lstat(QFile::encodeName(pfad).constData(), &s) != 0)
        return QStringLiteral("fehlt");
    QString text = QStringLiteral("%1 %2 %3").arg(s.st_mode & S_IFMT, 0, 8).arg(s.st_size).arg(s.st_blocks);
    if (S_ISREG(s.st_mode) && s.st_size <= 100 * 1024 * 1024) {
        QFile datei(pfad);
        if (datei.open(QIODevice::ReadOnly))
            text += QStringLiteral(" %1").arg(qHash(datei.readAll()));
    }
    return text;
}
