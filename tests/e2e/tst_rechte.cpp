/*
 * Takes write permission away from a file or from the working folder, then presses the real
 * buttons and compares the message and the bytes on disk with what was there before. init makes a
 * temporary folder the working directory, the tests put their files there before nurLesbar locks
 * anything, and cleanup unlocks the folder so it can be deleted. main decides first who runs the
 * tests: as root it starts a copy of itself through setpriv and passes on that exit code,
 * otherwise it runs them directly.
 */
#include "klausur.h"
#include "notenspiegel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include "deutsch.h"
#include "testhilfen.h"

#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

// Files the program may not replace: the old file stays byte for byte, and the user is told
// which file could not be written. Root ignores file permissions, so as root the tests run
// again as the user nobody.
class TestRechte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void anzeige_data();
    void anzeige();
    void speichern_data();
    void speichern();

private:
    // Created in init and deleted in cleanup, once per data row; deleting the object removes the
    // folder from disk.
    QTemporaryDir *ordner = nullptr;
    QString vorher;
};

namespace {

const QString kalvoria = QStringLiteral("kalvoria.txt");
// Built from the values that speichern passes to Notenspiegel; if those change, this name and the
// next must follow.
const QString png = QStringLiteral("Mathematik_10_b_(12.03.2024)_KRÜ.png");
const QString pdf = QStringLiteral("Formular_Mathematik_10_b.pdf");
const QByteArray alt = "alter Inhalt";

void nurLesbar(const QString &pfad, bool ordner = false)
{
    QFile::Permissions rechte = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // A folder without execute permission can't be entered, and then even reading the files in it
    // would fail.
    if (ordner)
        rechte |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // In a helper QVERIFY returns from the helper only: the test is marked as failed, but its
    // caller goes on.
    QVERIFY(QFile::setPermissions(pfad, rechte));
}

} // namespace

void TestRechte::init()
{
    vorher = QDir::currentPath();
    ordner = new QTemporaryDir;
    QVERIFY(QDir::setCurrent(ordner->path()));
}

void TestRechte::cleanup()
{
    // A check that fails early can leave the message open; closed here, it doesn't stay into the
    // next row.
    if (QMessageBox *box = offeneMeldung())
        box->close();
    // Removing entries needs write permission on the folder, so this has to come before the
    // delete. Files in it may stay read-only.
    QFile::setPermissions(ordner->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Leaves the folder before it is removed.
    QDir::setCurrent(vorher);
    delete ordner;
}

void TestRechte::anzeige_data()
{
    QTest::addColumn<bool>("ordnerGeschuetzt");
    QTest::addColumn<bool>("dateiDa");
    QTest::newRow("Arbeitsordner schreibgeschützt") << true << false;
    QTest::newRow("Arbeitsordner schreibgeschützt, Datei da") << true << true;
    // Renaming a new file over the old one needs write permission on the folder only, which is
    // given here. The row thus demands that the file's own protection is respected.
    QTest::newRow("kalvoria.txt schreibgeschützt") << false << true;
}

void TestRechte::anzeige()
{
    QFETCH(bool, ordnerGeschuetzt);
    QFETCH(bool, dateiDa);
    // Sixteen complete lines whose values differ from those typed below, so an overwrite would
    // show in the bytes.
    const QByteArray gespeichert = "1\n0\n0\n0\n0\n0\nA\n9\nc\n1\n0\nChemie\n\n0\n1.0\nlogo.gif";
    if (dateiDa) {
        schreibe(kalvoria, gespeichert);
        nurLesbar(kalvoria);
    }
    // Comes after the file is written, because nothing can be created in the folder from here on.
    if (ordnerGeschuetzt)
        nurLesbar(ordner->path(), true);

    Klausur k(false);
    k.e1->setText(QStringLiteral("2"));
    k.eLK->setText(QStringLiteral("KRÜ"));
    k.eStufe->setText(QStringLiteral("10"));
    k.eKurs->setText(QStringLiteral("b"));
    // Two ones, two students and nobody absent fit together, so the press gets as far as saving.
    k.eAnzahl->setText(QStringLiteral("2"));
    k.eFehlend->setText(QStringLiteral("0"));
    k.wF->menu()->actions().at(24)->trigger();
    bool diagramm = false;
    QTimer sicherung;
    sicherung.setSingleShot(true);
    // If a chart opens after all and anzeige waits for it, this closes the windows after 3 seconds
    // and records the fact, so the test fails instead of hanging. If anzeige returns at once, no
    // event loop runs and the timer doesn't fire.
    QObject::connect(&sicherung, &QTimer::timeout, &sicherung, [&] {
        diagramm = true;
        QApplication::closeAllWindows();
    });
    sicherung.start(3000);
    k.anzeige();

    QVERIFY(!diagramm);
    // Only the beginning is fixed; the reason that follows comes from the failure, and the next
    // check demands that it isn't in English.
    QVERIFY2(k.label->text().startsWith(
                 QStringLiteral("Die Eingaben konnten nicht gespeichert werden: „kalvoria.txt“: ")),
             qPrintable(k.label->text()));
    QVERIFY2(englischeWoerter(k.label->text()).isEmpty(), qPrintable(k.label->text()));
    // "<fehlt>" is what lies is expected to give when there is no file.
    QCOMPARE(lies(kalvoria), dateiDa ? gespeichert : QByteArray("<fehlt>"));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             dateiDa ? QStringList{kalvoria} : QStringList());
}

void TestRechte::speichern_data()
{
    QTest::addColumn<QString>("geschuetzt"); // the file that can't be replaced, or "." for the folder
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<bool>("bildGeschrieben");
    // The picture is saved first. If that fails the form isn't tried, so in this row and in the
    // folder row both old files stay.
    QTest::newRow("Bild schreibgeschützt") << png << QStringLiteral("Das Bild „%1“").arg(png) << false;
    QTest::newRow("Formular schreibgeschützt") << pdf << QStringLiteral("Das Formular „%1“").arg(pdf) << true;
    QTest::newRow("Arbeitsordner schreibgeschützt") << "." << QStringLiteral("Das Bild „%1“").arg(png) << false;
}

void TestRechte::speichern()
{
    QFETCH(QString, geschuetzt);
    QFETCH(QString, meldung);
    QFETCH(bool, bildGeschrieben);
    QImage vorlage(124, 175, QImage::Format_RGB888);
    vorlage.fill(Qt::white);
    // Without a template the form would fail for another reason than its protection.
    QVERIFY(vorlage.save(QStringLiteral("Formular.jpg"), "JPEG"));
    schreibe(png, alt);
    schreibe(pdf, alt);
    if (geschuetzt == u".")
        nurLesbar(ordner->path(), true);
    else
        nurLesbar(geschuetzt);

    Notenspiegel n(2, 5, 8, 6, 3, 1, QStringLiteral("KRÜ"), QStringLiteral("10"),
                   QStringLiteral("b"), 27, 2, QStringLiteral("Mathematik"),
                   QStringLiteral("12.03.2024"), QStringLiteral("15.03.2024"));
    n.button->click();

    QMessageBox *box = offeneMeldung();
    QVERIFY(box);
    QVERIFY2(box->text().startsWith(meldung + QStringLiteral(" konnte nicht gespeichert werden: ")),
             qPrintable(box->text()));
    QVERIFY2(englischeWoerter(box->text()).isEmpty(), qPrintable(box->text()));
    QCOMPARE(lies(pdf), alt); // never replaced here: protected itself, or not tried after the picture
    // Both sides are true when the picture was not replaced, so one line covers both outcomes.
    QCOMPARE(lies(png) == alt, !bildGeschrieben);
    // The template, the picture and the form.
    QCOMPARE(QDir().entryList(QDir::Files).size(), 3); // no temporary file left behind
}

int main(int argc, char *argv[])
{
    if (geteuid() == 0) {
        // A copy of this program in a folder nobody can read, run as nobody.
        char vorlage[] = "/tmp/notenspiegel-rechte-XXXXXX";
        const char *ordner = mkdtemp(vorlage);
        if (!ordner) {
            std::perror("mkdtemp");
            return 1;
        }
        const std::string kopie = std::string(ordner) + "/tst_rechte";
        namespace fs = std::filesystem;
        // The link leads to the running program. The copy is needed because the build folder may
        // be closed to nobody.
        fs::copy_file(fs::read_symlink("/proc/self/exe"), kopie);
        // mkdtemp gives access to the owner alone; others must be able to enter the folder to
        // start the copy.
        fs::permissions(ordner, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                    | fs::perms::others_read | fs::perms::others_exec);
        // Forks before any Qt object exists, so the child inherits no half-used application.
        const pid_t kind = fork();
        if (kind == 0) {
            setenv("HOME", "/tmp", 1);
            setenv("XDG_RUNTIME_DIR", ordner, 1);
            std::vector<char *> argumente{const_cast<char *>("setpriv"), const_cast<char *>("--reuid=nobody"),
                                          const_cast<char *>("--regid=nogroup"),
                                          const_cast<char *>("--clear-groups"),
                                          const_cast<char *>(kopie.c_str())};
            for (int i = 1; i < argc; ++i)
                argumente.push_back(argv[i]);
            // execvp finds the end of the list by this null pointer.
            argumente.push_back(nullptr);
            execvp("setpriv", argumente.data());
            std::fprintf(stderr, "setpriv: %s\n", std::strerror(errno));
            // Reached only if execvp failed. _exit skips the exit handlers and buffers copied from
            // the parent, and 127 tells the parent that setpriv didn't start.
            _exit(127);
        }
        int status = 0;
        waitpid(kind, &status, 0);
        // Only after waitpid, because the child runs from this folder and uses it as its runtime
        // folder.
        fs::remove_all(ordner);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
            std::puts("SKIP: setpriv fehlt; als root wirken Dateirechte nicht");
            // 77 is the exit code that common test runners count as skipped.
            return 77;
        }
        // A child ended by a signal has no exit code, so it counts as failed.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    QApplication app(argc, argv);
    TestRechte test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rechte.moc"
