// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "englischewoerter.h"
#include "testhilfen.h"

#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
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
    // Holds the working folder for one data row; emplace in init and reset in cleanup set its
    // lifetime.
    std::optional<Arbeitsordner> ordner;
};

namespace {

const QString kalvoria = QStringLiteral("kalvoria.txt");
// Text that is neither a PNG nor a PDF, so a replaced file can't be mistaken for it.
const QByteArray alt = "alter Inhalt";

void nurLesbar(const QString &pfad, bool ordner = false)
{
    QFile::Permissions rechte = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // Reading a file also needs execute permission on its folder; without it the later comparisons
    // couldn't open anything.
    if (ordner)
        rechte |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // A failure here returns from this helper only. The test is recorded as failed, yet the
    // calling function continues.
    QVERIFY(QFile::setPermissions(pfad, rechte));
}

} // namespace

void TestRechte::init()
{
    ordner.emplace();
    QVERIFY(ordner->ok());
}

void TestRechte::cleanup()
{
    // Closes a message that the test left open, whether it passed or stopped at a failed check.
    if (QMessageBox *box = offeneMeldung())
        box->close();
    // Has to precede reset: files can't be removed from a folder without write permission.
    QFile::setPermissions(ordner->pfad(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ordner.reset();
}

void TestRechte::anzeige_data()
{
    QTest::addColumn<bool>("ordnerGeschuetzt");
    QTest::addColumn<bool>("dateiDa");
    QTest::newRow("Arbeitsordner schreibgeschützt") << true << false;
    QTest::newRow("Arbeitsordner schreibgeschützt, Datei da") << true << true;
    // The folder stays writable, so a rename over the file would succeed. The old content survives
    // only if the program heeds the file's own permissions.
    QTest::newRow("kalvoria.txt schreibgeschützt") << false << true;
}

void TestRechte::anzeige()
{
    QFETCH(bool, ordnerGeschuetzt);
    QFETCH(bool, dateiDa);
    // A complete file of 16 lines that differs from the worked example filled in below; a silent
    // overwrite would therefore be noticed.
    const QByteArray gespeichert = "1\n0\n0\n0\n0\n0\nA\n9\nc\n1\n0\nChemie\n\n0\n1.0\nlogo.gif";
    // File first, folder second: once the folder is locked, the file couldn't be created.
    if (dateiDa) {
        QVERIFY(schreibe(kalvoria, gespeichert));
        nurLesbar(kalvoria);
    }
    if (ordnerGeschuetzt)
        nurLesbar(ordner->pfad(), true);

    Klausur k(false);
    // Fills in values that fit together, so the refusal below can only come from saving and not
    // from a check of the numbers.
    QVERIFY(fuelleFormular(k));
    // Inputs that can't be saved stop the press: no chart opens.
    QCOMPARE(diagrammeWaehrend([&] { k.anzeige(); }), 0);
    QVERIFY2(k.label->text().startsWith(
                 QStringLiteral("Die Eingaben konnten nicht gespeichert werden: „kalvoria.txt“: ")),
             qPrintable(k.label->text()));
    // The reason after the colon must be in German too, not the system's English text.
    QVERIFY2(englischeWoerter(k.label->text()).isEmpty(), qPrintable(k.label->text()));
    QCOMPARE(lies(kalvoria), dateiDa ? gespeichert : QByteArray("<fehlt>"));
    // Hidden entries are included, so a temporary file from the failed attempt would show up here.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             dateiDa ? QStringList{kalvoria} : QStringList());
}

void TestRechte::speichern_data()
{
    QTest::addColumn<QString>("geschuetzt"); // the file that can't be replaced, or "." for the folder
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<bool>("bildGeschrieben");
    QTest::newRow("Bild schreibgeschützt") << beispielBild << QStringLiteral("Das Bild „%1“").arg(beispielBild) << false;
    // The only row in which the picture is replaced: it is saved before the form, and the later
    // failure doesn't undo it.
    QTest::newRow("Formular schreibgeschützt") << beispielPdf << QStringLiteral("Das Formular „%1“").arg(beispielPdf) << true;
    QTest::newRow("Arbeitsordner schreibgeschützt") << "." << QStringLiteral("Das Bild „%1“").arg(beispielBild) << false;
}

void TestRechte::speichern()
{
    QFETCH(QString, geschuetzt);
    QFETCH(QString, meldung);
    QFETCH(bool, bildGeschrieben);
    QImage vorlage(124, 175, QImage::Format_RGB888);
    vorlage.fill(Qt::white);
    // Template and old files are written while the folder is still open; the lock comes last.
    QVERIFY(vorlage.save(QStringLiteral("Formular.jpg"), "JPEG"));
    QVERIFY(schreibe(beispielBild, alt));
    QVERIFY(schreibe(beispielPdf, alt));
    // "." stands for the folder, which also needs its execute bits; the other rows lock just the
    // named file.
    if (geschuetzt == u".")
        nurLesbar(ordner->pfad(), true);
    else
        nurLesbar(geschuetzt);

    // Kept in a variable so that the chart is still alive when the message is examined after the
    // click.
    const auto n = alsNotenspiegel();
    n->button->click();

    QMessageBox *box = offeneMeldung();
    QVERIFY(box);
    QVERIFY2(box->text().startsWith(meldung + QStringLiteral(" konnte nicht gespeichert werden: ")),
             qPrintable(box->text()));
    QVERIFY2(englischeWoerter(box->text()).isEmpty(), qPrintable(box->text()));
    QCOMPARE(lies(beispielPdf), alt); // never replaced here: protected itself, or not tried after the picture
    // Compares two truth values: old content is expected exactly where bildGeschrieben is false.
    QCOMPARE(lies(beispielBild) == alt, !bildGeschrieben);
    // Formular.jpg, the picture and the form, whether replaced or not.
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
        // A copy in /tmp can be started by nobody even if the path to the build folder is closed
        // to that user.
        fs::copy_file(fs::read_symlink("/proc/self/exe"), kopie);
        // Opens the folder from owner-only to read and enter for everybody; writing stays with the
        // owner.
        fs::permissions(ordner, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                    | fs::perms::others_read | fs::perms::others_exec);
        const pid_t kind = fork();
        if (kind == 0) {
            // The child would otherwise inherit root's HOME, which nobody usually can't use.
            setenv("HOME", "/tmp", 1);
            setenv("XDG_RUNTIME_DIR", ordner, 1);
            // setpriv changes user and group, drops the extra groups and then starts the copy. The
            // pointers into kopie stay valid because the string outlives the call.
            std::vector<char *> argumente{const_cast<char *>("setpriv"), const_cast<char *>("--reuid=nobody"),
                                          const_cast<char *>("--regid=nogroup"),
                                          const_cast<char *>("--clear-groups"),
                                          const_cast<char *>(kopie.c_str())};
            // Starts at 1, since the copy's path already takes the place of argv[0]; test names
            // and options reach the second run unchanged.
            for (int i = 1; i < argc; ++i)
                argumente.push_back(argv[i]);
            argumente.push_back(nullptr);
            execvp("setpriv", argumente.data());
            std::fprintf(stderr, "setpriv: %s\n", std::strerror(errno));
            // A successful execvp doesn't return, so this marks a failed start, and it leaves
            // without running the parent's exit handlers a second time.
            _exit(127);
        }
        int status = 0;
        waitpid(kind, &status, 0);
        // The child has ended by now, so its program file and runtime folder are no longer in use.
        fs::remove_all(ordner);
        // The child's 127 means that setpriv couldn't be started, which is reported as skipped and
        // not as failed.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
            std::puts("SKIP: setpriv fehlt; als root wirken Dateirechte nicht");
            return 77;
        }
        // WEXITSTATUS has a meaning only after a normal exit; a crash of the child is turned into
        // 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    // Reached without root rights, either directly or as the copy started above.
    QApplication app(argc, argv);
    TestRechte test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rechte_posix.moc"
