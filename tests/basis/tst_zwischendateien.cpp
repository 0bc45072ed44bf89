// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"
#include "zwischendateien.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The names of the checked write's temporary files as the start-up clean-up must know them:
// every name the write gives is one the clean-up takes for its own, and no near neighbour is.
class TestZwischendateien : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namen_data();
    void namen();
    void neueNamen();
    void nameBeimSchreiben();
};

void TestZwischendateien::namen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("zwischenname");

    const QString neu = neuerZwischenname();
    QTest::newRow("neuer Name") << neu << true;
    QTest::newRow("ein Zeichen weniger") << neu.chopped(1) << false;
    QTest::newRow("ein Zeichen mehr") << neu + u'a' << false;
    QTest::newRow("Großbuchstabe") << neu.chopped(1) + u'A' << false;
    QTest::newRow("Bindestrich") << neu.chopped(1) + u'-' << false;
    QTest::newRow("Umlaut") << neu.chopped(1) + u'ä' << false;
    QTest::newRow("Zeilenumbruch danach") << neu + u'\n' << false;
    QTest::newRow("ohne Punkt") << neu.mid(1) << false;
    QTest::newRow("mit Endung") << neu + u".pdf"_s << false;
    QTest::newRow("leer") << QString() << false;
}

void TestZwischendateien::namen()
{
    QFETCH(QString, name);
    QFETCH(bool, zwischenname);
    QCOMPARE(istZwischenname(name), zwischenname);
}

// Names that repeated would let saves running at once collide until they give up.
void TestZwischendateien::neueNamen()
{
    QSet<QString> namen;
    for (int i = 0; i < 1000; ++i) {
        const QString name = neuerZwischenname();
        QVERIFY2(istZwischenname(name), qPrintable(name));
        namen.insert(name);
    }
    QCOMPARE(namen.size(), 1000);
}

// The file that stands beside the target while it is written, as the clean-up would find it.
void TestZwischendateien::nameBeimSchreiben()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(u"Formular.pdf"_s);
    QStringList waehrenddessen;
    const std::optional<QString> grund = schreibeDatei(pfad, [&](const Teilschreiber &schreibe) -> std::optional<QString> {
        schreibe("neue Bytes");
        waehrenddessen = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        return std::nullopt;
    });
    QCOMPARE(grund, std::nullopt);
    QCOMPARE(waehrenddessen.size(), 1);
    QVERIFY2(istZwischenname(waehrenddessen.first()), qPrintable(waehrenddessen.first()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{u"Formular.pdf"_s});
}

QTEST_GUILESS_MAIN(TestZwischendateien)
#include "tst_zwischendateien.moc"
