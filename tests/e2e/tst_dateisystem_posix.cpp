// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateinamen.h"
#include "dateifehler.h"
#include "dateischreiben.h"
#include "klausur.h"
#include "notenspiegel.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include "englischewoerter.h"
#include "jpegtest.h"
#include "testhilfen.h"

#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The program's files on a real small file system, a tmpfs of its own for every case: a full
// disk, no inodes left, a read-only mount, links in place of the program's files, long names
// and invisible characters. After every failure the old file is compared byte for byte, and
// nothing may appear outside the working folder or stay behind as a temporary file.
class TestDateisystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fehlschlaege_data();
    void fehlschlaege();
    void verknuepfungen_data();
    void verknuepfungen();
    void langeNamen_data();
    void langeNamen();
    void unsichtbareZeichen_data();
    void unsichtbareZeichen();
    void langeZeile();
    void meldungenDeutsch();

private:
    QTemporaryDir *basis = nullptr; // "arbeit" (the tmpfs, the working folder) and "draussen"
    QString arbeit;
    QString draussen;
    QString vorher;
    QByteArray vorlage;
    QStringList meldungen; // every failure message shown, for the language check at the end
};

namespace {

const QString kalvoria = QStringLiteral("kalvoria.txt");
const QString &png = beispielBild;
const QString &pdf = beispielPdf;
const QString fuellung = QStringLiteral("Füllung");
constexpr qint64 kib = 1024;

QStringList inhalt(const QString &ordner)
{
    QStringList liste;
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        liste << QDir(ordner).relativeFilePath(it.next());
    liste.sort();
    return liste;
}

QStringList sortiert(QStringList liste)
{
    liste.sort();
    return liste;
}

qint64 freieBytes()
{
    struct statvfs werte {};
    return ::statvfs(".", &werte) == 0 ? qint64(werte.f_bavail) * qint64(werte.f_frsize) : -1;
}

// Takes the space of the working folder's file system until only `frei` bytes are left.
void fuellen(qint64 frei)
{
    const int fd = ::open(QFile::encodeName(fuellung).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    QVERIFY(fd >= 0);
    const QByteArray block(64 * kib, 'F');
    while (freieBytes() > frei) {
        const qint64 n = std::min<qint64>(block.size(), freieBytes() - frei);
        if (::write(fd, block.constData(), size_t(n)) < 0) {
            QCOMPARE(errno, ENOSPC);
            break;
        }
    }
    ::close(fd);
    QVERIFY2(freieBytes() <= frei, qPrintable(QString::number(freieBytes())));
}

void umhaengen(const QString &ordner, const QByteArray &optionen)
{
    QVERIFY2(::mount("tmpfs", QFile::encodeName(ordner).constData(), "tmpfs", MS_REMOUNT,
                     optionen.constData()) == 0,
             std::strerror(errno));
}

// A chart of the worked example; `einsen` changes the picture and the form, not their names.
std::unique_ptr<Notenspiegel> diagramm(int einsen = 2, const QString &kurs = QStringLiteral("b"))
{
    Beispiel b;
    b.noten[0] = einsen;
    b.anzahl = einsen + 25;
    b.kurs = kurs;
    return alsNotenspiegel(b);
}

// Presses "Anzeige" with the worked example typed in under this teacher's name; tells whether
// a chart window opened (it is closed at once).
bool druecke(Klausur &k, const QString &lk)
{
    Beispiel b;
    b.lk = lk;
    if (!fuelleFormular(k, b))
        return false;
    return diagrammeWaehrend([&k] { k.anzeige(); }) == 1;
}

bool istPng(const QByteArray &bytes)
{
    return bytes.startsWith("\x89PNG\r\n\x1a\n") && bytes.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8));
}

bool istPdf(const QByteArray &bytes)
{
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

} // namespace

void TestDateisystem::initTestCase()
{
    // Noise does not compress: a template, and so a form, of some hundred kilobytes.
    QImage rauschen(600, 848, QImage::Format_RGB888);
    QRandomGenerator zufall(11);
    for (int y = 0; y < rauschen.height(); ++y) {
        uchar *zeile = rauschen.scanLine(y);
        for (int x = 0; x < rauschen.width() * 3; ++x)
            zeile[x] = uchar(zufall.bounded(256));
    }
    vorlage = alsJpeg(rauschen);
    QVERIFY2(vorlage.size() > 200 * kib, qPrintable(QString::number(vorlage.size())));
}

void TestDateisystem::init()
{
    vorher = QDir::currentPath();
    basis = new QTemporaryDir;
    QVERIFY(basis->isValid());
    arbeit = basis->filePath(QStringLiteral("arbeit"));
    draussen = basis->filePath(QStringLiteral("draussen"));
    QVERIFY(QDir().mkdir(arbeit) && QDir().mkdir(draussen));
    QVERIFY2(::mount("tmpfs", QFile::encodeName(arbeit).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                     "size=4m,mode=0755") == 0,
             std::strerror(errno));
    QVERIFY(QDir::setCurrent(arbeit));
}

void TestDateisystem::cleanup()
{
    if (QMessageBox *box = offeneMeldung())
        box->close();
    QDir::setCurrent(vorher);
    ::umount2(QFile::encodeName(arbeit).constData(), MNT_DETACH);
    delete basis;
    basis = nullptr;
}

void TestDateisystem::fehlschlaege_data()
{
    QTest::addColumn<QString>("datei");   // the file whose write fails
    // "voll", "inodes", "ein Inode", "Platz für eins" (the new file), "nur lesbar", "Ordner"
    QTest::addColumn<QString>("zustand");
    QTest::addColumn<qint64>("frei");     // bytes left free; for the form: beyond the picture
    QTest::addColumn<QString>("grund");

    const QString voll = QStringLiteral("Datenträger voll");
    QTest::newRow("kalvoria.txt, Datenträger voll") << kalvoria << "voll" << 0ll << voll;
    QTest::newRow("kalvoria.txt, keine Inodes") << kalvoria << "inodes" << 0ll << voll;
    QTest::newRow("kalvoria.txt, nur lesbar eingehängt") << kalvoria << "nur lesbar" << 0ll
                                                         << "Schreibgeschützt";
    QTest::newRow("kalvoria.txt ist ein Ordner") << kalvoria << "Ordner" << 0ll << "Ist ein Ordner";
    QTest::newRow("Bild, Datenträger voll") << png << "voll" << 0ll << voll;
    QTest::newRow("Bild, 36 KiB frei") << png << "voll" << 36 * kib << voll;
    QTest::newRow("Bild, keine Inodes") << png << "inodes" << 0ll << voll;
    QTest::newRow("Bild, nur lesbar eingehängt") << png << "nur lesbar" << 0ll << "Schreibgeschützt";
    QTest::newRow("Bild ist ein Ordner") << png << "Ordner" << 0ll << "Ist ein Ordner";
    QTest::newRow("Formular, voll nach dem Bild") << pdf << "voll" << 0ll << voll;
    QTest::newRow("Formular, 48 KiB frei nach dem Bild") << pdf << "voll" << 48 * kib << voll;
    QTest::newRow("Formular ist ein Ordner") << pdf << "Ordner" << 0ll << "Ist ein Ordner";
    // Room for the new picture, but none for the folder that keeps the old one, or for its copy.
    const QString aelter = QStringLiteral("Die bisherige Fassung lässt sich nicht in den Ordner „Ältere Fassungen“ "
                                          "legen (Datenträger voll)");
    QTest::newRow("Bild, kein Inode für die ältere Fassung") << png << "ein Inode" << 0ll << aelter;
    QTest::newRow("Bild, kein Platz für die ältere Fassung") << png << "Platz für eins" << 0ll << aelter;
}

void TestDateisystem::fehlschlaege()
{
    QFETCH(QString, datei);
    QFETCH(QString, zustand);
    QFETCH(qint64, frei);
    QFETCH(QString, grund);
    const bool letzteEingaben = datei == kalvoria;

    // First a write that works: the files a teacher already has.
    Klausur k(false);
    if (letzteEingaben) {
        QVERIFY(druecke(k, QStringLiteral("KRÜ")));
    } else {
        QVERIFY(schreibe(QStringLiteral("Formular.jpg"), vorlage));
        QCOMPARE(meldungNachKlick(diagramm(2)->button), QString());
    }
    const QByteArray altKalvoria = lies(kalvoria);
    const QByteArray altPng = lies(png);
    const QByteArray altPdf = lies(pdf);
    const QStringList vorherDa = inhalt(arbeit);

    // Then the fault.
    QStringList erwartet = vorherDa;
    if (zustand == u"voll") {
        // The form is written after the picture: leave room for the picture and the copy of the
        // first picture that the older versions keep, only.
        const qint64 platz = datei == pdf ? 2 * (altPng.size() / 4096 + 3) * 4096 + frei : frei;
        QVERIFY(datei != pdf || altPdf.size() > platz);
        QVERIFY(datei != png || altPng.size() > platz);
        fuellen(platz);
        erwartet << fuellung;
    } else if (zustand == u"Platz für eins") {
        fuellen((altPng.size() / 4096 + 3) * 4096);
        erwartet << fuellung;
    } else if (zustand == u"inodes" || zustand == u"ein Inode") {
        struct statvfs werte {};
        QVERIFY(::statvfs(".", &werte) == 0);
        const qulonglong frei = zustand == u"ein Inode" ? 1 : 0;
        umhaengen(arbeit, "nr_inodes=" + QByteArray::number(qulonglong(werte.f_files - werte.f_ffree) + frei));
    } else if (zustand == u"nur lesbar") {
        umhaengen(arbeit, "ro");
    } else {
        QVERIFY(QFile::remove(datei));
        QVERIFY(QDir().mkdir(datei));
    }
    erwartet.sort();

    QString meldung;
    if (letzteEingaben) {
        QVERIFY2(!druecke(k, QStringLiteral("Hb")), "Diagrammfenster trotz fehlgeschlagenem Schreiben");
        meldung = k.label->text();
        QCOMPARE(meldung, QStringLiteral("Die Eingaben konnten nicht gespeichert werden: „kalvoria.txt“: %1")
                                  .arg(grund));
    } else {
        meldung = meldungNachKlick(diagramm(4)->button);
        const QString art = datei == png ? QStringLiteral("Das Bild") : QStringLiteral("Das Formular");
        QCOMPARE(meldung, QStringLiteral("%1 „%2“ konnte nicht gespeichert werden: %3").arg(art, datei, grund));
    }
    meldungen << meldung;

    // The old files stay byte for byte; the picture of the second press is whole.
    const QList<std::pair<QString, QByteArray>> alte{{kalvoria, altKalvoria}, {png, altPng}, {pdf, altPdf}};
    for (const auto &[name, alt] : alte) {
        if (zustand == u"Ordner" && name == datei)
            QVERIFY(QFileInfo(name).isDir());
        else if (name == png && datei == pdf)
            QVERIFY(istPng(lies(png)) && lies(png) != altPng);
        else
            QCOMPARE(lies(name), alt);
    }
    // A form that fails after its picture was saved: the first picture is kept, with its bytes.
    if (datei == pdf) {
        const QStringList alt = QDir(aeltereFassungen).entryList(QDir::Files);
        QCOMPARE(alt.size(), 1);
        QCOMPARE(lies(aeltereFassungen + u'/' + alt.first()), altPng);
        erwartet = sortiert(erwartet << aeltereFassungen << aeltereFassungen + u'/' + alt.first());
    }
    QCOMPARE(inhalt(arbeit), erwartet); // no temporary file left
    QCOMPARE(inhalt(draussen), QStringList());
}

void TestDateisystem::verknuepfungen_data()
{
    QTest::addColumn<QString>("datei");
    // Where the link points; "@" stands for the outside folder. Every target lies in the test's
    // own folders, so that a program that followed links could harm nothing else.
    QTest::addColumn<QString>("ziel");

    const QStringList dateien{kalvoria, png, pdf};
    const QStringList namen{"kalvoria.txt", "Bild", "Formular"};
    for (int i = 0; i < dateien.size(); ++i) {
        const QByteArray name = namen[i].toUtf8();
        const char *n = name.constData();
        QTest::addRow("%s → Datei draußen", n) << dateien[i] << "@/fremd.txt";
        QTest::addRow("%s → Datei im Ordner", n) << dateien[i] << "andere.txt";
        QTest::addRow("%s → ins Leere draußen", n) << dateien[i] << "@/neu.txt";
        QTest::addRow("%s → ins Leere im Ordner", n) << dateien[i] << "fehlt.txt";
        QTest::addRow("%s → Ordner draußen", n) << dateien[i] << "@";
        QTest::addRow("%s → Kette nach draußen", n) << dateien[i] << "kette";
        // Reading the last inputs through a link to a FIFO is a question of its own.
        if (dateien[i] != kalvoria)
            QTest::addRow("%s → FIFO draußen", n) << dateien[i] << "@/fifo";
    }
}

void TestDateisystem::verknuepfungen()
{
    QFETCH(QString, datei);
    QFETCH(QString, ziel);
    ziel.replace(u'@', draussen);
    QVERIFY(schreibe(draussen + QStringLiteral("/fremd.txt"), "fremd"));
    QVERIFY(schreibe(QStringLiteral("andere.txt"), "andere"));
    QVERIFY(QFile::link(draussen + QStringLiteral("/fremd.txt"), QStringLiteral("kette")));
    QVERIFY(::mkfifo(QFile::encodeName(draussen + QStringLiteral("/fifo")).constData(), 0644) == 0);
    QVERIFY(QFile::link(ziel, datei));
    if (datei != kalvoria)
        QVERIFY(schreibe(QStringLiteral("Formular.jpg"), vorlage));
    const QStringList draussenVorher = inhalt(basis->path());

    if (datei == kalvoria) {
        Klausur k(false);
        QVERIFY(druecke(k, QStringLiteral("KRÜ")));
        QCOMPARE(k.label->text(), QString());
    } else {
        QCOMPARE(meldungNachKlick(diagramm()->button), QString());
    }

    // The name is now a file of its own, with the new content.
    const QFileInfo info(datei);
    QVERIFY(!info.isSymLink());
    QVERIFY(info.isFile());
    const QByteArray neu = lies(datei);
    if (datei == kalvoria)
        QVERIFY(neu.startsWith("2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n27\n2\n"));
    else if (datei == png)
        QVERIFY(istPng(neu));
    else
        QVERIFY(istPdf(neu));
    // What the links pointed to is untouched, and nothing was created outside.
    QCOMPARE(lies(draussen + QStringLiteral("/fremd.txt")), QByteArray("fremd"));
    QCOMPARE(lies(QStringLiteral("andere.txt")), QByteArray("andere"));
    QVERIFY(QFileInfo(QStringLiteral("kette")).isSymLink());
    QVERIFY(!QFileInfo::exists(QStringLiteral("fehlt.txt")));
    struct stat fifo {};
    QVERIFY(::lstat(QFile::encodeName(draussen + QStringLiteral("/fifo")).constData(), &fifo) == 0);
    QVERIFY(S_ISFIFO(fifo.st_mode));
    QStringList erwartet = draussenVorher;
    for (const QString &geschrieben : {kalvoria, png, pdf}) {
        if (QFileInfo::exists(geschrieben) && !erwartet.contains(QStringLiteral("arbeit/") + geschrieben))
            erwartet << QStringLiteral("arbeit/") + geschrieben;
    }
    QCOMPARE(inhalt(basis->path()), sortiert(erwartet));
}

void TestDateisystem::langeNamen_data()
{
    QTest::addColumn<QString>("kurs");
    // The picture's name without cutting: "Mathematik_10_" + kurs + "_(12.03.2024)_KRÜ.png".
    const int rest = int(QStringLiteral("Mathematik_10__(12.03.2024)_KRÜ.png").toUtf8().size());
    for (int bytes : {240, 249, 255, 256, 300})
        QTest::addRow("%d Bytes", bytes) << QString(bytes - rest, u'k');
    QTest::newRow("Umlaute, 280 Bytes") << QString((280 - rest) / 2, u'ä');
    QTest::newRow("Emoji, 300 Bytes") << QString::fromUcs4(std::u32string((300 - rest) / 4, U'😀').c_str());
    QTest::newRow("e mit Akut, 300 Bytes") << QStringLiteral("e\u0301").repeated((300 - rest) / 3);
}

void TestDateisystem::langeNamen()
{
    QFETCH(QString, kurs);
    QVERIFY(schreibe(QStringLiteral("Formular.jpg"), vorlage));
    QByteArray erstesBild;
    for (int mal = 0; mal < 2; ++mal) {
        std::unique_ptr<Notenspiegel> n = diagramm(2 + mal, kurs);
        QCOMPARE(meldungNachKlick(n->button), QString());
        const QString bild = bildDateiname(n->ueberschr);
        const QString formular = formularDateiname(QStringLiteral("Mathematik"), QStringLiteral("10"), kurs);
        QStringList erwartet{QStringLiteral("Formular.jpg"), bild, formular};
        // The second round keeps the first round's picture and form, under names that fit too.
        if (mal == 1) {
            const QStringList alt = QDir(aeltereFassungen).entryList(QDir::Files);
            QCOMPARE(alt.size(), 2);
            erwartet << aeltereFassungen;
            for (const QString &name : alt) {
                QVERIFY(QFile::encodeName(name).size() <= maxDateinameBytes + 24);
                erwartet << aeltereFassungen + u'/' + name;
            }
        }
        QCOMPARE(inhalt(arbeit), sortiert(erwartet));
        for (const QString &name : {bild, formular}) {
            QVERIFY(QFile::encodeName(name).size() <= maxDateinameBytes);
            QVERIFY(name.endsWith(u".png") || name.endsWith(u".pdf"));
        }
        // Cut where a reader sees a character end: the shortened stem is the start of the
        // full name, at a boundary between two characters.
        QString voll = n->ueberschr;
        voll.replace(u' ', u'_');
        const QString stamm = bild.chopped(4);
        QVERIFY(voll.startsWith(stamm));
        QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, voll);
        grenzen.setPosition(stamm.size());
        QVERIFY(grenzen.isAtBoundary());
        if (mal == 0)
            erstesBild = lies(bild);
        else
            QVERIFY(lies(bild) != erstesBild);
    }
}

void TestDateisystem::unsichtbareZeichen_data()
{
    QTest::addColumn<QString>("zeichen");
    QTest::addColumn<QString>("inUeberschrift");
    // Line and paragraph separators break the heading: they become blanks there.
    QTest::newRow("U+2028 Zeilentrenner") << u"\u2028"_s << " ";
    QTest::newRow("U+2029 Absatztrenner") << u"\u2029"_s << " ";
    QTest::newRow("Zeilenvorschub") << u"\n"_s << " ";
    // Direction marks and other format characters: "…gnp.exe" must not show in a file name.
    for (char16_t c : {u'\u200E', u'\u200F', u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E',
                       u'\u2066', u'\u2067', u'\u2068', u'\u2069', u'\uFEFF', u'\u0007'}) {
        QTest::addRow("U+%04X", unsigned(c)) << QString(QChar(c)) << QString(QChar(c));
    }
}

void TestDateisystem::unsichtbareZeichen()
{
    QFETCH(QString, zeichen);
    QFETCH(QString, inUeberschrift);
    QVERIFY(schreibe(QStringLiteral("Formular.jpg"), vorlage));
    std::unique_ptr<Notenspiegel> n = diagramm(2, u"b"_s + zeichen + u"gnp.exe"_s);
    QCOMPARE(n->ueberschr, u"Mathematik 10 b"_s + inUeberschrift + u"gnp.exe (12.03.2024) KRÜ"_s);
    QCOMPARE(meldungNachKlick(n->button), QString());
    QCOMPARE(inhalt(arbeit), sortiert({u"Formular.jpg"_s, u"Mathematik_10_b_gnp.exe_(12.03.2024)_KRÜ.png"_s,
                                       u"Formular_Mathematik_10_b_gnp.exe.pdf"_s}));
}

void TestDateisystem::langeZeile()
{
    // Longer than QLineEdit's default limit of 32 767 characters.
    const QString lang = QString(40000, u'ü');
    const QString text = u"2\n5\n8\n6\n3\n1\n"_s + lang + u"\n10\nb\n27\n2\nMathematik\n12.03.2024\n0\n1.0\nlogo.gif"_s;
    QVERIFY(schreibe(kalvoria, text.toUtf8()));
    Klausur k(false);
    QCOMPARE(k.eLK->text(), lang);
    QCOMPARE(diagrammeWaehrend([&k] { k.anzeige(); }), 1);
    QCOMPARE(k.label->text(), QString());
    QCOMPARE(QString::fromUtf8(lies(kalvoria)).split(u'\n').value(6), lang);
}

void TestDateisystem::meldungenDeutsch()
{
    QVERIFY(meldungen.size() >= 10);
    for (int fehler = 1; fehler < 134; ++fehler)
        meldungen << dateiFehlerGrund(fehler);
    for (const QString &meldung : std::as_const(meldungen)) {
        QVERIFY(!meldung.isEmpty());
        QVERIFY2(englischeWoerter(meldung).isEmpty(),
                 qPrintable(meldung + u" – "_s + englischeWoerter(meldung).join(u", ")));
    }
}

namespace {

bool schreibeProc(const char *pfad, const std::string &text)
{
    const int fd = ::open(pfad, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

// The test's mounts stay in a mount namespace of its own and vanish with it. Without root,
// a user namespace makes the caller root inside (as `unshare --user --map-root-user --mount`).
bool eigenerNamensraum()
{
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(::geteuid());
        const std::string gid = std::to_string(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !schreibeProc("/proc/self/setgroups", "deny")
            || !schreibeProc("/proc/self/uid_map", "0 " + uid + " 1")
            || !schreibeProc("/proc/self/gid_map", "0 " + gid + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Before any thread exists: a process with threads can't change its namespaces.
    if (!eigenerNamensraum()) {
        std::printf("SKIP: weder als root noch in einem eigenen Benutzer-Namensraum kann ein tmpfs "
                    "eingehängt werden: %s\n",
                    std::strerror(errno));
        return 77;
    }
    QApplication app(argc, argv);
    TestDateisystem test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dateisystem_posix.moc"
