// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateifehler.h"
#include "dateilesen.h"
#include "dateinamen.h"
#include "dateischreiben.h"
#include "letzteeingaben.h"
#include "ordner.h"
#include "pfad_windows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray lies(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<fehlt>");
}

bool schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(inhalt) == inhalt.size();
}

std::wstring breit(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad).toStdWString();
}

// Everything in the folder, hidden files too: a temporary file left behind would show.
QStringList eintraege(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The Windows file calls as a teacher's desktop meets them: a PDF viewer that holds the form,
// write protection, links, long paths, devices, and the last-input file's line breaks.
class TestDateienWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ersetzt();
    void festgehalten_data();
    void festgehalten();
    void schreibgeschuetzt();
    void ordnerStattDatei();
    void ordnerFehlt();
    void langerPfad();
    void zuLangerName();
    void verknuepfungWirdErsetzt();
    void neueDateiBleibt();
    void lesen_data();
    void lesen();
    void festgehaltenLesen();
    void zwischendateiVersteckt();
    void ordnerUndName_data();
    void ordnerUndName();
    void geraetenamen_data();
    void geraetenamen();
    void letzteEingabenMitCrLf();
    void gruende_data();
    void gruende();
};

void TestDateienWindows::ersetzt()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(u"Formular_Mathematik_10_b.pdf"_s);
    QCOMPARE(schreibeDatei(pfad, "erst"), std::nullopt);
    QCOMPARE(lies(pfad), QByteArray("erst"));
    QCOMPARE(schreibeDatei(pfad, QByteArray(3 << 20, 'x')), std::nullopt);
    QCOMPARE(lies(pfad), QByteArray(3 << 20, 'x'));
    QCOMPARE(eintraege(dir.path()), QStringList{u"Formular_Mathematik_10_b.pdf"_s});
}

void TestDateienWindows::festgehalten_data()
{
    QTest::addColumn<int>("teilen"); // what the other program lets others do with the file
    QTest::addColumn<bool>("gelingt"); // false: never; true: may, where the file system lets it

    QTest::newRow("ohne Teilen (Acrobat)") << 0 << false;
    QTest::newRow("nur Lesen") << int(FILE_SHARE_READ) << false;
    QTest::newRow("Lesen und Schreiben") << int(FILE_SHARE_READ | FILE_SHARE_WRITE) << false;
    QTest::newRow("auch Löschen") << int(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE) << true;
}

void TestDateienWindows::festgehalten()
{
    QFETCH(int, teilen);
    QFETCH(bool, gelingt);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(u"Formular.pdf"_s);
    QVERIFY(schreibe(pfad, "alte Bytes"));
    const HANDLE halter = CreateFileW(breit(pfad).c_str(), GENERIC_READ, DWORD(teilen), nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(halter != INVALID_HANDLE_VALUE);
    const std::optional<QString> grund = schreibeDatei(pfad, "neue Bytes");
    CloseHandle(halter);
    if (gelingt && !grund) {
        QCOMPARE(lies(pfad), QByteArray("neue Bytes"));
    } else {
        QVERIFY(grund);
        QVERIFY2(grund->contains(u"ist in einem anderen Programm geöffnet"_s), qPrintable(*grund));
        QCOMPARE(lies(pfad), QByteArray("alte Bytes"));
    }
    QCOMPARE(eintraege(dir.path()), QStringList{u"Formular.pdf"_s});
}

void TestDateienWindows::schreibgeschuetzt()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(u"bild.png"_s);
    QVERIFY(schreibe(pfad, "alt"));
    QVERIFY(SetFileAttributesW(breit(pfad).c_str(), FILE_ATTRIBUTE_READONLY));
    QCOMPARE(schreibeDatei(pfad, "neu"), std::optional<QString>(u"Schreibgeschützt"_s));
    QCOMPARE(lies(pfad), QByteArray("alt"));
    QCOMPARE(eintraege(dir.path()), QStringList{u"bild.png"_s});
    QVERIFY(SetFileAttributesW(breit(pfad).c_str(), FILE_ATTRIBUTE_NORMAL));
}

void TestDateienWindows::ordnerStattDatei()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"kalvoria.txt"_s));
    QCOMPARE(schreibeDatei(dir.filePath(u"kalvoria.txt"_s), "x"), std::optional<QString>(u"Ist ein Ordner"_s));
    QVERIFY(QFileInfo(dir.filePath(u"kalvoria.txt"_s)).isDir());
}

void TestDateienWindows::ordnerFehlt()
{
    QTemporaryDir dir;
    QCOMPARE(schreibeDatei(dir.filePath(u"fehlt/bild.png"_s), "x"), std::optional<QString>(u"Ordner nicht gefunden"_s));
    QCOMPARE(eintraege(dir.path()), QStringList());
}

void TestDateienWindows::langerPfad()
{
    // Beyond the 260 characters that the old calls allow.
    QTemporaryDir dir;
    QString ordner = dir.path();
    for (int i = 0; i < 6; ++i) {
        ordner += u'/' + QString(60, QChar(u'a' + i));
        QCOMPARE(legeOrdnerAn(ordner), std::nullopt);
    }
    const QString pfad = ordner + u"/Formular_Mathematik_10_b.pdf"_s;
    QVERIFY(pfad.size() > 400);
    QCOMPARE(schreibeDatei(pfad, "lang"), std::nullopt);
    const GelesenDatei gelesen = leseDatei(pfad, 100);
    QVERIFY(gelesen.gelesen());
    QCOMPARE(gelesen.bytes, QByteArray("lang"));
    QCOMPARE(schreibeDatei(pfad, "länger"), std::nullopt);
    QCOMPARE(leseDatei(pfad, 100).bytes, QByteArray("länger"));
}

void TestDateienWindows::zuLangerName()
{
    QTemporaryDir dir;
    QCOMPARE(schreibeDatei(dir.filePath(QString(300, u'x')), "x"), std::optional<QString>(u"Name zu lang"_s));
    QCOMPARE(legeNeueDateiAn(dir.filePath(QString(300, u'x')), "x"), std::optional<QString>(u"Name zu lang"_s));
    QCOMPARE(eintraege(dir.path()), QStringList());
}

void TestDateienWindows::verknuepfungWirdErsetzt()
{
    QTemporaryDir dir;
    const QString ziel = dir.filePath(u"fremd.txt"_s);
    const QString link = dir.filePath(u"bild.png"_s);
    QVERIFY(schreibe(ziel, "fremd"));
    if (!CreateSymbolicLinkW(breit(link).c_str(), breit(ziel).c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        QSKIP("Symbolische Verknüpfungen sind hier nicht erlaubt");
    QCOMPARE(schreibeDatei(link, "neu"), std::nullopt);
    QCOMPARE(lies(ziel), QByteArray("fremd"));
    QCOMPARE(lies(link), QByteArray("neu"));
    QVERIFY(!(GetFileAttributesW(breit(link).c_str()) & FILE_ATTRIBUTE_REPARSE_POINT));
}

void TestDateienWindows::neueDateiBleibt()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(u"Formular.jpg"_s);
    QCOMPARE(legeNeueDateiAn(pfad, "erst"), std::nullopt);
    QCOMPARE(legeNeueDateiAn(pfad, "zweit"), std::nullopt);
    QCOMPARE(lies(pfad), QByteArray("erst"));
    QCOMPARE(eintraege(dir.path()), QStringList{u"Formular.jpg"_s});
}

void TestDateienWindows::lesen_data()
{
    QTest::addColumn<QString>("name");  // "<ordner>", "<fehlt>", or a name with that many bytes
    QTest::addColumn<int>("groesse");
    QTest::addColumn<int>("status");    // GelesenDatei::Status

    QTest::newRow("Datei") << u"kalvoria.txt"_s << 10 << int(GelesenDatei::Status::Gelesen);
    QTest::newRow("genau die Grenze") << u"kalvoria.txt"_s << 100 << int(GelesenDatei::Status::Gelesen);
    QTest::newRow("ein Byte zu viel") << u"kalvoria.txt"_s << 101 << int(GelesenDatei::Status::Unlesbar);
    QTest::newRow("leer") << u"kalvoria.txt"_s << 0 << int(GelesenDatei::Status::Gelesen);
    QTest::newRow("fehlt") << u"<fehlt>"_s << 0 << int(GelesenDatei::Status::Fehlt);
    QTest::newRow("Ordner") << u"<ordner>"_s << 0 << int(GelesenDatei::Status::Unlesbar);
    // In a folder, with the long-path prefix, NUL is a name like any other; the device itself
    // opens but is no file on a disk.
    QTest::newRow("NUL im Ordner") << u"NUL"_s << -1 << int(GelesenDatei::Status::Fehlt);
    QTest::newRow("nul.txt im Ordner") << u"nul.txt"_s << -1 << int(GelesenDatei::Status::Fehlt);
    QTest::newRow("Gerät NUL") << u"//./NUL"_s << -1 << int(GelesenDatei::Status::Unlesbar);
}

void TestDateienWindows::lesen()
{
    QFETCH(QString, name);
    QFETCH(int, groesse);
    QFETCH(int, status);
    QTemporaryDir dir;
    QString pfad = dir.filePath(u"kalvoria.txt"_s);
    if (name == u"<ordner>")
        QVERIFY(QDir(dir.path()).mkdir(u"kalvoria.txt"_s));
    else if (name == u"<fehlt>")
        ;
    else if (groesse >= 0)
        QVERIFY(schreibe(pfad, QByteArray(groesse, 'x')));
    else
        pfad = name.startsWith(u"//"_s) ? name : dir.filePath(name);
    const GelesenDatei gelesen = leseDatei(pfad, 100);
    QCOMPARE(int(gelesen.status), status);
    if (gelesen.gelesen())
        QCOMPARE(gelesen.bytes, QByteArray(groesse, 'x'));
}

// A template or last-input file that another program holds without sharing: the reason reaches
// the teacher's message as the save messages give it.
void TestDateienWindows::festgehaltenLesen()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(u"Formular.jpg"_s);
    QVERIFY(schreibe(pfad, "Bild"));
    const HANDLE halter = CreateFileW(breit(pfad).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(halter != INVALID_HANDLE_VALUE);
    const GelesenDatei gelesen = leseDatei(pfad, 100);
    CloseHandle(halter);
    QCOMPARE(int(gelesen.status), int(GelesenDatei::Status::Unlesbar));
    QVERIFY2(gelesen.grund.contains(u"ist in einem anderen Programm geöffnet"_s), qPrintable(gelesen.grund));
    QCOMPARE(leseDatei(pfad, 100).bytes, QByteArray("Bild"));
}

// The temporary file is hidden while it is written, the finished file is not.
void TestDateienWindows::zwischendateiVersteckt()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(u"Formular.pdf"_s);
    DWORD waehrenddessen = INVALID_FILE_ATTRIBUTES;
    const std::optional<QString> grund = schreibeDatei(pfad, [&](const Teilschreiber &schreibe) -> std::optional<QString> {
        schreibe("neue Bytes");
        const QStringList zwischen = QDir(dir.path()).entryList({u".notenspiegel-*"_s}, QDir::Files | QDir::Hidden);
        if (zwischen.size() == 1)
            waehrenddessen = GetFileAttributesW(breit(dir.filePath(zwischen.first())).c_str());
        return std::nullopt;
    });
    QVERIFY2(!grund, qPrintable(grund.value_or(QString())));
    QVERIFY(waehrenddessen != INVALID_FILE_ATTRIBUTES);
    QVERIFY(waehrenddessen & FILE_ATTRIBUTE_HIDDEN);
    const DWORD danach = GetFileAttributesW(breit(pfad).c_str());
    QVERIFY(danach != INVALID_FILE_ATTRIBUTES);
    QVERIFY(!(danach & FILE_ATTRIBUTE_HIDDEN));
    QCOMPARE(lies(pfad), QByteArray("neue Bytes"));
}

void TestDateienWindows::ordnerUndName_data()
{
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<QString>("erwartet");

    const QString lang = u"C:/"_s + QString(300, u'a');
    QTest::newRow("Laufwerkswurzel Q:/") << u"Q:/"_s << u"\\\\?\\Q:\\.notenspiegel-"_s;
    QTest::newRow("Laufwerkswurzel Q:\\") << u"Q:\\"_s << u"\\\\?\\Q:\\.notenspiegel-"_s;
    QTest::newRow("Freigabe") << u"\\\\server\\share\\"_s << u"\\\\?\\UNC\\server\\share\\.notenspiegel-"_s;
    QTest::newRow("Ordner") << u"C:/Users/KRÜ/Documents/Notenspiegel"_s
                            << u"\\\\?\\C:\\Users\\KRÜ\\Documents\\Notenspiegel\\.notenspiegel-"_s;
    QTest::newRow("300 Zeichen") << lang << u"\\\\?\\C:\\"_s + QString(300, u'a') + u"\\.notenspiegel-"_s;
    QTest::newRow("der Arbeitsordner") << u"."_s
                                       << u"\\\\?\\"_s + QDir::toNativeSeparators(QDir::currentPath() + u"/.notenspiegel-"_s);
}

// Every name of the checked read, the checked write and the clean-up is built this way.
void TestDateienWindows::ordnerUndName()
{
    QFETCH(QString, ordner);
    QFETCH(QString, erwartet);
    QCOMPARE(QString::fromStdWString(windowsPfad(ordner, u".notenspiegel-"_s)), erwartet);
}

void TestDateienWindows::geraetenamen_data()
{
    QTest::addColumn<QString>("ueberschr");
    QTest::newRow("CON") << u"CON"_s;
    QTest::newRow("nul") << u"nul"_s;
    QTest::newRow("Com1") << u"Com1"_s;
    QTest::newRow("LPT9 mit Endung") << u"LPT9.x"_s;
    QTest::newRow("AUX mit Leerzeichen") << u"AUX "_s;
}

void TestDateienWindows::geraetenamen()
{
    // The made-safe name is a file of its own in the folder, not the device.
    QFETCH(QString, ueberschr);
    QTemporaryDir dir;
    const QString name = bildDateiname(ueberschr);
    QCOMPARE(schreibeDatei(dir.filePath(name), "png"), std::nullopt);
    QCOMPARE(eintraege(dir.path()), QStringList{name});
    QCOMPARE(lies(dir.filePath(name)), QByteArray("png"));
}

void TestDateienWindows::letzteEingabenMitCrLf()
{
    QCOMPARE(alsTextdatei(u"a\nä\nb"_s), QByteArray("a\r\n\xc3\xa4\r\nb"));
    QTemporaryDir dir;
    const QString text = u"2\n5\nKRÜ"_s;
    QCOMPARE(speichereLetzteEingaben(dir.path(), alsTextdatei(text)), std::nullopt);
    QCOMPARE(lies(dir.filePath(letzteEingabenDatei)), QByteArray("2\r\n5\r\nKR\xc3\x9c"));
    // Windows-1252 from an older version: read with its umlauts.
    QVERIFY(schreibe(dir.filePath(letzteEingabenDatei), "2\r\n5\r\nKR\xdc"));
    QCOMPARE(ladeLetzteEingaben(dir.path(), QDate(2024, 3, 15)), std::optional<QString>(u"2\r\n5\r\nKRÜ"_s));
}

void TestDateienWindows::gruende_data()
{
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QString>("grund");

    QTest::newRow("Datenträger voll") << int(ERROR_DISK_FULL) << u"Datenträger voll"_s;
    QTest::newRow("Kontingent") << 1295 /* ERROR_DISK_QUOTA_EXCEEDED */ << u"Datenträger voll"_s;
    QTest::newRow("geöffnet") << int(ERROR_SHARING_VIOLATION)
                              << u"Die Datei ist in einem anderen Programm geöffnet (dort schließen und noch einmal speichern)"_s;
    QTest::newRow("gesperrt") << int(ERROR_LOCK_VIOLATION)
                              << u"Die Datei ist in einem anderen Programm geöffnet (dort schließen und noch einmal speichern)"_s;
    QTest::newRow("Zugriff") << int(ERROR_ACCESS_DENIED) << u"Zugriff verweigert"_s;
    QTest::newRow("Schreibschutz") << int(ERROR_WRITE_PROTECT) << u"Schreibgeschützt"_s;
    QTest::newRow("Pfad zu lang") << int(ERROR_FILENAME_EXCED_RANGE) << u"Name zu lang"_s;
    QTest::newRow("Name ungültig") << int(ERROR_INVALID_NAME) << u"Name ungültig"_s;
    QTest::newRow("Pfad fehlt") << int(ERROR_PATH_NOT_FOUND) << u"Ordner nicht gefunden"_s;
    QTest::newRow("Netz") << int(ERROR_BAD_NETPATH) << u"Netzlaufwerk nicht erreichbar"_s;
    QTest::newRow("Speicher") << int(ERROR_NOT_ENOUGH_MEMORY) << u"Zu wenig Arbeitsspeicher"_s;
    QTest::newRow("unbekannt") << 4242 << u"Systemfehler Nr. 4242"_s;
}

void TestDateienWindows::gruende()
{
    QFETCH(int, fehler);
    QFETCH(QString, grund);
    QCOMPARE(dateiFehlerGrund(fehler), grund);
    QCOMPARE(arbeitsspeicherFehlt(), u"Zu wenig Arbeitsspeicher"_s);
}

QTEST_GUILESS_MAIN(TestDateienWindows)
#include "tst_dateien_windows.moc"
