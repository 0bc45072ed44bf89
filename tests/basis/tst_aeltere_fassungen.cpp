// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A save that replaces a picture or form of other content keeps the old one in the older
// versions' folder, named with its own time of change, and never replaces anything there.
class TestAeltereFassungen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aufheben_data();
    void aufheben();
    void ordnerIstEineDatei();
};

namespace {

const QString name = u"Formular_Mathematik_10_b.pdf"_s;
const QDateTime zeit(QDate(2024, 3, 12), QTime(10, 15, 42));

QByteArray lies(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A file as an earlier save left it, changed at `zeit`.
bool legeAltAn(const QString &pfad, const QByteArray &inhalt)
{
    if (schreibeDatei(pfad, inhalt))
        return false;
    QFile datei(pfad);
    return datei.open(QIODevice::ReadWrite) && datei.setFileTime(zeit, QFileDevice::FileModificationTime);
}

// Every file of the older versions' folder with its bytes.
QMap<QString, QByteArray> aeltere(const QDir &ordner)
{
    QMap<QString, QByteArray> dateien;
    const QDir fassungen(ordner.filePath(aeltereFassungen));
    for (const QString &datei : fassungen.entryList(QDir::Files | QDir::Hidden))
        dateien.insert(datei, lies(fassungen.filePath(datei)));
    return dateien;
}

} // namespace

void TestAeltereFassungen::aufheben_data()
{
    QTest::addColumn<QByteArrayList>("fassungen"); // written one after the other, each changed at `zeit`
    QTest::addColumn<Vorgaenger>("vorgaenger");
    QTest::addColumn<QStringList>("aufgehoben"); // what the folder then holds, in the order written

    QTest::newRow("erste Fassung") << QByteArrayList{"eins"} << Vorgaenger::aufheben << QStringList();
    QTest::newRow("gleicher Inhalt") << QByteArrayList{"eins", "eins"} << Vorgaenger::aufheben << QStringList();
    QTest::newRow("gleicher Anfang, länger")
            << QByteArrayList{"eins", "einsmehr"} << Vorgaenger::aufheben
            << QStringList{u"Formular_Mathematik_10_b (2024-03-12 10.15).pdf"_s};
    QTest::newRow("anderer Inhalt") << QByteArrayList{"eins", "zwei"} << Vorgaenger::aufheben
                                    << QStringList{u"Formular_Mathematik_10_b (2024-03-12 10.15).pdf"_s};
    QTest::newRow("zwei in derselben Minute")
            << QByteArrayList{"eins", "zwei", "drei"} << Vorgaenger::aufheben
            << QStringList{u"Formular_Mathematik_10_b (2024-03-12 10.15).pdf"_s,
                           u"Formular_Mathematik_10_b (2024-03-12 10.15, 2).pdf"_s};
    QTest::newRow("die letzten Eingaben werden ersetzt")
            << QByteArrayList{"eins", "zwei"} << Vorgaenger::ersetzen << QStringList();
}

void TestAeltereFassungen::aufheben()
{
    QFETCH(QByteArrayList, fassungen);
    QFETCH(Vorgaenger, vorgaenger);
    QFETCH(QStringList, aufgehoben);
    QTemporaryDir tmp;
    const QDir ordner(tmp.path());
    const QString pfad = ordner.filePath(name);

    for (qsizetype i = 0; i < fassungen.size(); ++i) {
        if (i == 0) {
            QVERIFY(legeAltAn(pfad, fassungen[i]));
            continue;
        }
        QCOMPARE(schreibeDatei(pfad, fassungen[i], vorgaenger), std::nullopt);
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadWrite) && datei.setFileTime(zeit, QFileDevice::FileModificationTime));
    }

    QCOMPARE(lies(pfad), fassungen.last());
    QCOMPARE(QDir(ordner.filePath(aeltereFassungen)).exists(), !aufgehoben.isEmpty());
    const QMap<QString, QByteArray> dateien = aeltere(ordner);
    QCOMPARE(dateien.size(), aufgehoben.size());
    for (qsizetype i = 0; i < aufgehoben.size(); ++i)
        QCOMPARE(dateien.value(aufgehoben[i]), fassungen[i]);
}

void TestAeltereFassungen::ordnerIstEineDatei()
{
    QTemporaryDir tmp;
    const QDir ordner(tmp.path());
    const QString pfad = ordner.filePath(name);
    QVERIFY(legeAltAn(pfad, "eins"));
    QVERIFY(!schreibeDatei(ordner.filePath(aeltereFassungen), "eine Datei"));

    const std::optional<QString> grund = schreibeDatei(pfad, "zwei", Vorgaenger::aufheben);
    QCOMPARE(grund, u"Die bisherige Fassung lässt sich nicht in den Ordner „Ältere Fassungen“ legen "
                    "(unter diesem Namen liegt eine Datei)"_s);
    QCOMPARE(lies(pfad), QByteArray("eins"));
    QCOMPARE(lies(ordner.filePath(aeltereFassungen)), QByteArray("eine Datei"));
    QCOMPARE(ordner.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({name, aeltereFassungen}));
}

QTEST_GUILESS_MAIN(TestAeltereFassungen)
#include "tst_aeltere_fassungen.moc"
