// SPDX-License-Identifier: GPL-3.0-or-later
#include "exakt.h"
#include "testhilfen.h"
#include "ueberschrift.h"

#include <QTest>

class TestUeberschrift : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text();
    void lage_data();
    void lage();
    void einzeilig_data();
    void einzeilig();
};

void TestUeberschrift::text_data()
{
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("ueberschrift");

    QTest::newRow("mit Datum") << QStringLiteral("05.02.2024") << QStringLiteral("Chemie 9 c (05.02.2024) Hb");
    QTest::newRow("ohne Datum") << QString() << QStringLiteral("Chemie 9 c Hb");
    QTest::newRow("Leerzeichen ist ein Datum") << QStringLiteral(" ") << QStringLiteral("Chemie 9 c ( ) Hb");
}

void TestUeberschrift::text()
{
    QFETCH(QString, datum);
    QFETCH(QString, ueberschrift);
    QCOMPARE(::ueberschrift(QStringLiteral("Chemie"), QStringLiteral("9"), QStringLiteral("c"), datum,
                            QStringLiteral("Hb")),
             ueberschrift);
}

void TestUeberschrift::einzeilig_data()
{
    QTest::addColumn<QString>("lk");
    QTest::addColumn<QString>("ueberschrift");

    // Every break of a line or paragraph becomes a blank; nothing else changes.
    QTest::newRow("U+2028") << QStringLiteral("H\u2028b") << QStringLiteral("Chemie 9 c H b");
    QTest::newRow("U+2029") << QStringLiteral("H\u2029b") << QStringLiteral("Chemie 9 c H b");
    QTest::newRow("CR LF") << QStringLiteral("H\r\nb") << QStringLiteral("Chemie 9 c H  b");
    QTest::newRow("U+0085, VT, FF") << QStringLiteral("\u0085H\vb\f") << QStringLiteral("Chemie 9 c  H b ");
    QTest::newRow("Tabulator und U+202E bleiben") << QStringLiteral("H\tb\u202E")
                                                 << QStringLiteral("Chemie 9 c H\tb\u202E");
}

void TestUeberschrift::einzeilig()
{
    QFETCH(QString, lk);
    QFETCH(QString, ueberschrift);
    QCOMPARE(::ueberschrift(QStringLiteral("Chemie"), QStringLiteral("9"), QStringLiteral("c"), QString(), lk),
             ueberschrift);
    QCOMPARE(::ueberschrift(QStringLiteral("Chemie"), QStringLiteral("9\u2028"), QStringLiteral("c"),
                            QStringLiteral("\u2029"), lk),
             QStringLiteral("Chemie 9  c ( ) ") + ueberschrift.mid(11));
}

void TestUeberschrift::lage_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QPointF>("punkt");
    QTest::addColumn<int>("groesse");

    QTest::newRow("1.0") << 1.0 << QPointF(640, 50) << 32;
    QTest::newRow("0.5") << 0.5 << QPointF(320, 25) << 24;
    QTest::newRow("2.0") << 2.0 << QPointF(1280, 100) << 32;
    QTest::newRow("0.57: 28.49 abgerundet") << 0.57 << QPointF(364, 28) << 24;
    QTest::newRow("0.79") << 0.79 << QPointF(505, 39) << 28;
}

void TestUeberschrift::lage()
{
    QFETCH(double, size);
    QFETCH(QPointF, punkt);
    QFETCH(int, groesse);
    const Masse m = berechneMasse(beispielAnzahlen, size);
    QCOMPARE(exakt(ueberschriftPunkt(m)), exakt(punkt));
    QCOMPARE(ueberschriftGroesse(m), groesse);
}

QTEST_APPLESS_MAIN(TestUeberschrift)
#include "tst_ueberschrift.moc"
