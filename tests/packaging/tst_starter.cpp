// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbeitsordner.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// The launcher's set-up of the working folder: what it copies, what it leaves alone, and what
// it says when the folder can't be made.
class TestStarter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void ersterStart();
    void zweiterStartAendertNichts();
    void eigeneDateienBleiben_data();
    void eigeneDateienBleiben();
    void geloeschtesLogoBleibtWeg();
    void nichtAnlegbar_data();
    void nichtAnlegbar();
    void vorlagenFehlen();
    void vorlagenFehlenVorhandenerOrdnerBleibt();
    void dokumenteOrdner();
    void dokumenteOhneVollenPfad_data();
    void dokumenteOhneVollenPfad();
    void heim_data();
    void heim();

private:
    QTemporaryDir *tmp = nullptr;
    QString vorlagen;
    QString ordner;
};

namespace {

const QByteArray formular = "JPEG-Vorlage";
const QByteArray logo = "GIF-Logo";

// Every name below the folder with its content, to see that nothing changed.
QStringList bestand(const QString &wurzel)
{
    QStringList liste;
    QDir dir(wurzel);
    const auto eintraege = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                             QDir::Name);
    for (const QFileInfo &info : eintraege) {
        if (info.isSymLink())
            liste << info.fileName() + u" -> "_s + info.symLinkTarget();
        else if (info.isDir())
            liste << info.fileName() + u"/"_s << bestand(info.filePath());
        else
            liste << info.fileName() + u": "_s + QString::fromLatin1(lies(info.filePath()));
    }
    return liste;
}

} // namespace

void TestStarter::init()
{
    tmp = new QTemporaryDir;
    QVERIFY(tmp->isValid());
    vorlagen = tmp->filePath(u"share"_s);
    QVERIFY(QDir().mkpath(vorlagen));
    QVERIFY(schreibe(vorlagen + u"/Formular.jpg"_s, formular));
    QVERIFY(schreibe(vorlagen + u"/logo.gif"_s, logo));
    ordner = tmp->filePath(u"heim/Dokumente/Notenspiegel"_s);
}

void TestStarter::cleanup()
{
    delete tmp;
    tmp = nullptr;
}

void TestStarter::ersterStart()
{
    // Neither the documents folder nor the working folder exists yet.
    const Einrichtung e = richteArbeitsordnerEin(ordner, vorlagen);
    QVERIFY2(e.gelungen, qPrintable(e.meldung));
    QCOMPARE(lies(ordner + u"/Formular.jpg"_s), formular);
    QCOMPARE(lies(ordner + u"/logo.gif"_s), logo);
    QVERIFY(QFileInfo::exists(ordner + u'/' + markierungsdatei));
    // Nothing else: no temporary file stays behind.
    QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestStarter::zweiterStartAendertNichts()
{
    QVERIFY(richteArbeitsordnerEin(ordner, vorlagen).gelungen);
    struct stat vorher {};
    QCOMPARE(::stat(QFile::encodeName(ordner + u"/Formular.jpg"_s).constData(), &vorher), 0);
    const QStringList inhalt = bestand(ordner);
    QVERIFY(richteArbeitsordnerEin(ordner, vorlagen).gelungen);
    QCOMPARE(bestand(ordner), inhalt);
    struct stat nachher {};
    QCOMPARE(::stat(QFile::encodeName(ordner + u"/Formular.jpg"_s).constData(), &nachher), 0);
    QCOMPARE(nachher.st_ino, vorher.st_ino);
}

void TestStarter::eigeneDateienBleiben_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("verweis");
    QTest::newRow("eigene Vorlage") << u"Formular.jpg"_s << false;
    QTest::newRow("eigenes Logo") << u"logo.gif"_s << false;
    QTest::newRow("Vorlage als Verweis ins Leere") << u"Formular.jpg"_s << true;
    QTest::newRow("Logo als Verweis ins Leere") << u"logo.gif"_s << true;
}

void TestStarter::eigeneDateienBleiben()
{
    QFETCH(QString, name);
    QFETCH(bool, verweis);
    QVERIFY(QDir().mkpath(ordner));
    const QString ziel = tmp->filePath(u"anderswo"_s);
    if (verweis)
        QVERIFY(QFile::link(ziel, ordner + u'/' + name));
    else
        QVERIFY(schreibe(ordner + u'/' + name, "eigene Datei"));
    QVERIFY(richteArbeitsordnerEin(ordner, vorlagen).gelungen);
    if (verweis) {
        QCOMPARE(QFileInfo(ordner + u'/' + name).symLinkTarget(), ziel);
        QVERIFY(!QFileInfo::exists(ziel));
    } else {
        QCOMPARE(lies(ordner + u'/' + name), "eigene Datei");
    }
}

void TestStarter::geloeschtesLogoBleibtWeg()
{
    QVERIFY(richteArbeitsordnerEin(ordner, vorlagen).gelungen);
    QVERIFY(QFile::remove(ordner + u"/logo.gif"_s));
    QVERIFY(QFile::remove(ordner + u"/Formular.jpg"_s));
    QVERIFY(richteArbeitsordnerEin(ordner, vorlagen).gelungen);
    QVERIFY(!QFileInfo::exists(ordner + u"/logo.gif"_s));
    // Without a template no PDF can be written, so that one comes back.
    QCOMPARE(lies(ordner + u"/Formular.jpg"_s), formular);
}

void TestStarter::nichtAnlegbar_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Ordnername ist eine Datei")
        << u"heim/Dokumente/Notenspiegel"_s << u"unter diesem Namen liegt schon eine Datei"_s;
    QTest::newRow("Dokumente ist eine Datei") << u"heim/Dokumente"_s << u"„%1“ ist eine Datei, kein Ordner"_s;
    QTest::newRow("Verweis ins Leere") << u"heim/Dokumente/Notenspiegel@"_s << u"„%1“ ist eine Verknüpfung, die ins Leere zeigt"_s;
}

void TestStarter::nichtAnlegbar()
{
    QFETCH(QString, datei);
    QFETCH(QString, meldung);
    const bool verweis = datei.endsWith(u'@');
    const QString pfad = tmp->filePath(verweis ? datei.chopped(1) : datei);
    QVERIFY(QDir().mkpath(QFileInfo(pfad).path()));
    if (verweis)
        QVERIFY(QFile::link(tmp->filePath(u"nirgends"_s), pfad));
    else
        QVERIFY(schreibe(pfad, "eigene Datei"));
    const QStringList vorher = bestand(tmp->path());

    const Einrichtung e = richteArbeitsordnerEin(ordner, vorlagen);
    QVERIFY(!e.gelungen);
    QVERIFY2(e.meldung.contains(meldung.arg(pfad)), qPrintable(e.meldung));
    QVERIFY2(e.meldung.startsWith(u"Der Ordner „%1“ kann nicht angelegt werden"_s.arg(ordner)), qPrintable(e.meldung));
    QCOMPARE(bestand(tmp->path()), vorher);
}

void TestStarter::vorlagenFehlen()
{
    QVERIFY(QFile::remove(vorlagen + u"/Formular.jpg"_s));
    const Einrichtung e = richteArbeitsordnerEin(ordner, vorlagen);
    QVERIFY(!e.gelungen);
    QCOMPARE(e.meldung, u"Die mitgelieferte Datei „%1/Formular.jpg“ fehlt. Bitte installieren Sie Notenspiegel neu."_s
                            .arg(vorlagen));
    QVERIFY(!QFileInfo::exists(ordner + u"/Formular.jpg"_s));
    QVERIFY(!QFileInfo::exists(ordner + u'/' + markierungsdatei));
    // The folders this start created go again: nothing is left of a start that failed.
    QVERIFY(!QFileInfo::exists(ordner));
    QVERIFY(!QFileInfo::exists(tmp->filePath(u"heim"_s)));
}

// A documents folder that was there before stays, with whatever it holds.
void TestStarter::vorlagenFehlenVorhandenerOrdnerBleibt()
{
    QVERIFY(QDir().mkpath(ordner));
    QVERIFY(QFile::remove(vorlagen + u"/Formular.jpg"_s));
    QVERIFY(!richteArbeitsordnerEin(ordner, vorlagen).gelungen);
    QVERIFY(QFileInfo(ordner).isDir());
}

void TestStarter::dokumenteOrdner()
{
    // A German desktop names its documents folder in user-dirs.dirs.
    const QString heim = tmp->filePath(u"heim"_s);
    QVERIFY(QDir().mkpath(heim + u"/.config"_s));
    QVERIFY(schreibe(heim + u"/.config/user-dirs.dirs"_s, "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"));
    const QByteArray altesHeim = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(heim));
    qunsetenv("XDG_CONFIG_HOME");
    const QString gefunden = arbeitsordner();
    qunsetenv("HOME");
    const QString ohneHeim = arbeitsordner();
    qputenv("HOME", altesHeim);
    QCOMPARE(gefunden, heim + u"/Dokumente/Notenspiegel"_s);
    QVERIFY(ohneHeim.isEmpty());
}

void TestStarter::dokumenteOhneVollenPfad_data()
{
    QTest::addColumn<QByteArray>("eintrag"); // in user-dirs.dirs
    QTest::addColumn<QString>("ordner");     // below the home folder

    QTest::newRow("$HOME/Dokumente") << QByteArray("\"$HOME/Dokumente\"") << u"/Dokumente/Notenspiegel"_s;
    QTest::newRow("relativ") << QByteArray("\"Dokumente\"") << u"/Documents/Notenspiegel"_s;
    QTest::newRow("leer") << QByteArray("\"\"") << u"/Documents/Notenspiegel"_s;
    QTest::newRow("mit ~") << QByteArray("\"~/Dokumente\"") << u"/Documents/Notenspiegel"_s;
    QTest::newRow("Punkt") << QByteArray("\".\"") << u"/Documents/Notenspiegel"_s;
    QTest::newRow("Schrägstrich am Ende") << QByteArray("\"$HOME/Dokumente/\"") << u"/Dokumente/Notenspiegel"_s;
}

void TestStarter::dokumenteOhneVollenPfad()
{
    QFETCH(QByteArray, eintrag);
    QFETCH(QString, ordner);
    const QString heim = tmp->filePath(u"heim"_s);
    QVERIFY(QDir().mkpath(heim + u"/.config"_s));
    QVERIFY(schreibe(heim + u"/.config/user-dirs.dirs"_s, "XDG_DOCUMENTS_DIR=" + eintrag + "\n"));
    const QByteArray altesHeim = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(heim));
    qunsetenv("XDG_CONFIG_HOME");
    const QString gefunden = arbeitsordner();
    qputenv("HOME", altesHeim);
    QCOMPARE(gefunden, heim + ordner);
}

void TestStarter::heim_data()
{
    QTest::addColumn<QByteArray>("heim"); // "<keins>": HOME unset
    QTest::addColumn<QString>("meldung");

    const QString unbekannt = u"Der persönliche Ordner ist unbekannt (HOME ist nicht gesetzt)."_s;
    const QString relativ = u"Der persönliche Ordner ist unbekannt (HOME=„%1“ ist kein vollständiger Pfad, der mit „/“ beginnt)."_s;
    QTest::newRow("nicht gesetzt") << QByteArray("<keins>") << unbekannt;
    QTest::newRow("leer") << QByteArray() << unbekannt;
    QTest::newRow("relativ") << QByteArray("heim") << relativ.arg(u"heim"_s);
    QTest::newRow("Punkt") << QByteArray(".") << relativ.arg(u"."_s);
    QTest::newRow("~") << QByteArray("~") << relativ.arg(u"~"_s);
    QTest::newRow("absolut") << QByteArray("/home/lehrerin") << QString();
}

void TestStarter::heim()
{
    QFETCH(QByteArray, heim);
    QFETCH(QString, meldung);
    const QByteArray altesHeim = qgetenv("HOME");
    if (heim == "<keins>")
        qunsetenv("HOME");
    else
        qputenv("HOME", heim);
    const std::optional<QString> fehlt = fehlendesHeim();
    const QString ordner = arbeitsordner();
    qputenv("HOME", altesHeim);
    QCOMPARE(fehlt.value_or(QString()), meldung);
    QCOMPARE(ordner.isEmpty(), !meldung.isEmpty());
    if (meldung.isEmpty())
        QVERIFY2(ordner.startsWith(u"/home/lehrerin/"_s), qPrintable(ordner));
}

QTEST_GUILESS_MAIN(TestStarter)
#include "tst_starter.moc"
