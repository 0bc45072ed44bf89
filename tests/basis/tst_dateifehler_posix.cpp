// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateifehler.h"

#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

// The German reason that each of the system's error numbers gives, as the messages show it.
class TestDateifehler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gruende_data();
    void gruende();
};

void TestDateifehler::gruende_data()
{
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QString>("grund");

    QTest::newRow("ENOSPC") << ENOSPC << u"Datenträger voll"_s;
    QTest::newRow("EDQUOT") << EDQUOT << u"Datenträger voll"_s;
    QTest::newRow("EACCES") << EACCES << u"Zugriff verweigert"_s;
    QTest::newRow("EPERM") << EPERM << u"Zugriff verweigert"_s;
    QTest::newRow("EISDIR") << EISDIR << u"Ist ein Ordner"_s;
    QTest::newRow("EROFS") << EROFS << u"Schreibgeschützt"_s;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << u"Name zu lang"_s;
    QTest::newRow("EILSEQ") << EILSEQ << u"Name ungültig"_s;
    QTest::newRow("ENOENT") << ENOENT << u"Ordner nicht gefunden"_s;
    QTest::newRow("ENOTDIR") << ENOTDIR << u"Ordner nicht gefunden"_s;
    QTest::newRow("ELOOP") << ELOOP << u"Zu viele Verknüpfungen"_s;
    QTest::newRow("EIO") << EIO << u"Lese- oder Schreibfehler des Datenträgers"_s;
    QTest::newRow("EFBIG") << EFBIG << u"Datei zu groß"_s;
    QTest::newRow("EMFILE") << EMFILE << u"Zu viele offene Dateien"_s;
    QTest::newRow("ENOMEM") << ENOMEM << u"Zu wenig Arbeitsspeicher"_s;
    QTest::newRow("ETXTBSY") << ETXTBSY << u"Datei wird gerade benutzt"_s;
    QTest::newRow("EEXIST") << EEXIST << u"Datei ist schon vorhanden"_s;
    QTest::newRow("EXDEV") << EXDEV << u"Anderer Datenträger"_s;
    QTest::newRow("ESTALE") << ESTALE << u"Netzlaufwerk nicht erreichbar"_s;
    QTest::newRow("unbekannt") << 4242 << u"Systemfehler Nr. 4242"_s;
}

void TestDateifehler::gruende()
{
    QFETCH(int, fehler);
    QFETCH(QString, grund);
    QCOMPARE(dateiFehlerGrund(fehler), grund);
}

QTEST_GUILESS_MAIN(TestDateifehler)
#include "tst_dateifehler_posix.moc"
