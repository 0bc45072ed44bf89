// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbeitsordner.h"
#include "dateischreiben.h"
#include "testhilfen.h"
#include "zwischendateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// What a save killed halfway leaves in the working folder, and the start that clears it away
// without touching anything else, nor a save that another instance is writing right now.
class TestReste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void getoetetesSpeichern_data();
    void getoetetesSpeichern();
    void nurDieReste_data();
    void nurDieReste();

private:
    std::optional<Arbeitsordner> ordner;
};

namespace {

const QByteArray alt = "alter Inhalt des Formulars";

// Sets a name's modification time `minuten` into the past, of a link itself and not its target.
bool altern(const QString &pfad, int minuten)
{
    timespec zeiten[2]{};
    zeiten[0].tv_nsec = UTIME_OMIT;
    zeiten[1].tv_sec = ::time(nullptr) - 60 * minuten;
    return ::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, AT_SYMLINK_NOFOLLOW) == 0;
}

// The temporaries in the current folder, by the names the checked write gives them.
QStringList zwischendateien()
{
    return QDir().entryList({u".notenspiegel-????????"_s}, QDir::Files | QDir::Hidden | QDir::System);
}

// Lets the calling process die by the system's hand at its first call of `aufruf`: the kill a
// power switch or the task manager gives, at the one moment that matters.
void stirbBei(long aufruf, long ersatz)
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(aufruf), 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(ersatz), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog programm{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    const rlimit keinAbbild{0, 0};
    ::setrlimit(RLIMIT_CORE, &keinAbbild);
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
        || ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &programm) != 0)
        _exit(3);
}

} // namespace

void TestReste::init()
{
    ordner.emplace(u"arbeit"_s);
    QVERIFY(ordner->ok());
}

void TestReste::cleanup()
{
    ordner.reset();
}

void TestReste::getoetetesSpeichern_data()
{
    QTest::addColumn<long>("aufruf");
    QTest::addColumn<long>("ersatz"); // the same call under its other name
    QTest::addColumn<qint64>("groesse"); // of the temporary left over

    // Written whole and flushed, killed right before the rename.
    QTest::newRow("vor dem Umbenennen") << long(SYS_rename) << long(SYS_renameat2) << qint64(14 << 20);
    // Written into the page cache, killed before the flush reached the disk.
    QTest::newRow("vor dem Schreiben auf die Platte") << long(SYS_fdatasync) << long(SYS_fsync) << qint64(14 << 20);
    // Killed right after creating the temporary, before a byte of it was written.
    QTest::newRow("vor dem ersten Byte") << long(SYS_write) << long(SYS_pwrite64) << qint64(0);
}

void TestReste::getoetetesSpeichern()
{
    QFETCH(long, aufruf);
    QFETCH(long, ersatz);
    QFETCH(qint64, groesse);
    const QString ziel = u"Formular_Mathematik_10_b.pdf"_s;
    QVERIFY(schreibe(ziel, alt));
    const QByteArray neu(14 << 20, 'n');

    const pid_t kind = ::fork();
    QVERIFY(kind >= 0);
    if (kind == 0) {
        stirbBei(aufruf, ersatz);
        schreibeDatei(ziel, neu);
        _exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(kind, &status, 0), kind);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS, qPrintable(QString::number(status)));

    // What the kill left: the old file as it was, and one temporary beside it.
    QCOMPARE(lies(ziel), alt);
    const QStringList reste = zwischendateien();
    QCOMPARE(reste.size(), 1);
    QCOMPARE(QFileInfo(reste.first()).size(), groesse);

    // Just now it may still be another instance's save: it stays.
    QCOMPARE(entferneZwischendateien(u"."_s), 0);
    QCOMPARE(zwischendateien(), reste);

    // At a start after the waiting time it goes, and only it.
    QVERIFY(altern(reste.first(), 11));
    QCOMPARE(entferneZwischendateien(u"."_s), 1);
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList{ziel});
    QCOMPARE(lies(ziel), alt);
}

void TestReste::nurDieReste_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("art"); // datei, verweis, ordner or fifo
    QTest::addColumn<int>("minuten"); // since its last change
    QTest::addColumn<bool>("entfernt");

    QTest::newRow("Rest eines Speicherns") << u".notenspiegel-k3x9q0za"_s << u"datei"_s << 11 << true;
    QTest::newRow("Rest von gestern") << u".notenspiegel-00000000"_s << u"datei"_s << 24 * 60 << true;
    QTest::newRow("Speichern einer anderen Instanz") << u".notenspiegel-k3x9q0za"_s << u"datei"_s << 1 << false;
    QTest::newRow("Markierung des Starters") << markierungsdatei << u"datei"_s << 24 * 60 << false;
    QTest::newRow("sieben Zeichen") << u".notenspiegel-k3x9q0z"_s << u"datei"_s << 60 << false;
    QTest::newRow("neun Zeichen") << u".notenspiegel-k3x9q0zab"_s << u"datei"_s << 60 << false;
    QTest::newRow("Großbuchstaben") << u".notenspiegel-K3X9Q0ZA"_s << u"datei"_s << 60 << false;
    QTest::newRow("Bindestrich") << u".notenspiegel-k3x9-0za"_s << u"datei"_s << 60 << false;
    QTest::newRow("Umlaut") << u".notenspiegel-k3x9q0zä"_s << u"datei"_s << 60 << false;
    QTest::newRow("ohne Punkt") << u"notenspiegel-k3x9q0za"_s << u"datei"_s << 60 << false;
    QTest::newRow("mit Endung") << u".notenspiegel-k3x9q0za.pdf"_s << u"datei"_s << 60 << false;
    QTest::newRow("Verweis") << u".notenspiegel-k3x9q0za"_s << u"verweis"_s << 60 << false;
    QTest::newRow("Ordner") << u".notenspiegel-k3x9q0za"_s << u"ordner"_s << 60 << false;
    QTest::newRow("benannte Pipe") << u".notenspiegel-k3x9q0za"_s << u"fifo"_s << 60 << false;
}

void TestReste::nurDieReste()
{
    QFETCH(QString, name);
    QFETCH(QString, art);
    QFETCH(int, minuten);
    QFETCH(bool, entfernt);
    const QString ziel = ordner->basisPfad() + u"/anderswo.pdf"_s;
    QVERIFY(schreibe(ziel, alt));
    QVERIFY(altern(ziel, minuten));
    QVERIFY(schreibe(u"kalvoria.txt"_s, alt));
    if (art == u"datei")
        QVERIFY(schreibe(name, alt));
    else if (art == u"verweis")
        QVERIFY(QFile::link(ziel, name));
    else if (art == u"ordner")
        QVERIFY(QDir().mkdir(name));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    QVERIFY(altern(name, minuten));

    QCOMPARE(entferneZwischendateien(ordner->pfad()), entfernt ? 1 : 0);
    QCOMPARE(QFileInfo(name).exists() || QFileInfo(name).isSymLink(), !entfernt);
    QCOMPARE(lies(u"kalvoria.txt"_s), alt);
    QCOMPARE(lies(ziel), alt);
    if (art == u"verweis")
        QCOMPARE(QFileInfo(name).symLinkTarget(), ziel);
}

QTEST_GUILESS_MAIN(TestReste)
#include "tst_reste_posix.moc"
