// SPDX-License-Identifier: GPL-3.0-or-later
#include "balken.h"
#include "exakt.h"
#include "testhilfen.h"

#include <QLocale>
#include <QTest>

class TestBalken : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void beispiel_data();
    void beispiel();
    void beispielAchseUndText();
    void schwellen_data();
    void schwellen();
    void einheitNullUndNegativ_data();
    void einheitNullUndNegativ();
    void anzahlNullUndNegativ();
    void zweiStellen_data();
    void zweiStellen();
    void beschriftung_data();
    void beschriftung();
};

void TestBalken::initTestCase()
{
    // A German default locale would turn a locale-aware average into "3,24".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestBalken::beispiel_data()
{
    QTest::addColumn<int>("note");
    QTest::addColumn<QPointF>("ecke1");
    QTest::addColumn<QPointF>("ecke2");
    QTest::addColumn<QPointF>("labelPunkt");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QPointF>("zahlPunkt");
    QTest::addColumn<QString>("zahl");

    QTest::newRow("1 (2)") << 1 << QPointF(75, 358) << QPointF(378, 388) << QPointF(55, 373)
                           << QStringLiteral("I:") << QPointF(398, 373) << QStringLiteral("2");
    QTest::newRow("2 (5)") << 2 << QPointF(75, 398) << QPointF(768, 428) << QPointF(55, 413)
                           << QStringLiteral("II:") << QPointF(788, 413) << QStringLiteral("5");
    QTest::newRow("3 (8)") << 3 << QPointF(75, 438) << QPointF(1158, 468) << QPointF(55, 453)
                           << QStringLiteral("III:") << QPointF(1178, 453) << QStringLiteral("8");
    QTest::newRow("4 (6)") << 4 << QPointF(75, 478) << QPointF(898, 508) << QPointF(55, 493)
                           << QStringLiteral("IV:") << QPointF(918, 493) << QStringLiteral("6");
    QTest::newRow("5 (3)") << 5 << QPointF(75, 518) << QPointF(508, 548) << QPointF(55, 533)
                           << QStringLiteral("V:") << QPointF(528, 533) << QStringLiteral("3");
    QTest::newRow("6 (1)") << 6 << QPointF(75, 558) << QPointF(248, 588) << QPointF(55, 573)
                           << QStringLiteral("VI:") << QPointF(268, 573) << QStringLiteral("1");
}

void TestBalken::beispiel()
{
    QFETCH(int, note);
    QFETCH(QPointF, ecke1);
    QFETCH(QPointF, ecke2);
    QFETCH(QPointF, labelPunkt);
    QFETCH(QString, label);
    QFETCH(QPointF, zahlPunkt);
    QFETCH(QString, zahl);

    const Balken b = berechneBalken(berechneMasse(beispielAnzahlen, 1.0), beispielAnzahlen).balken[note - 1];
    QCOMPARE(exakt(b.ecke1), exakt(ecke1));
    QCOMPARE(exakt(b.ecke2), exakt(ecke2));
    QCOMPARE(exakt(b.labelPunkt), exakt(labelPunkt));
    QCOMPARE(b.label, label);
    QCOMPARE(exakt(b.zahlPunkt), exakt(zahlPunkt));
    QCOMPARE(b.zahl, zahl);
}

void TestBalken::beispielAchseUndText()
{
    const Balkendiagramm d = berechneBalken(berechneMasse(beispielAnzahlen, 1.0), beispielAnzahlen);
    QCOMPARE(d.stub, 43);
    QCOMPARE(exakt(d.achse.p1()), exakt(QPointF(118, 358)));
    QCOMPARE(exakt(d.achse.p2()), exakt(QPointF(118, 588)));
    QCOMPARE(exakt(d.beschriftungPunkt), exakt(QPointF(156, 613)));
    QCOMPARE(d.beschriftung, QStringLiteral("Durchschnitt: III (3.24)"));
    QCOMPARE(exakt(d.creditPunkt), exakt(QPointF(640, 653)));
    QCOMPARE(d.creditGroesse, 12);
    QCOMPARE(d.credit, QStringLiteral("Erstellt mit Notenspiegel"));
}

void TestBalken::schwellen_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("schriftgroesse");
    QTest::addColumn<int>("stephoehe");
    QTest::addColumn<int>("stepabstand");
    QTest::addColumn<double>("einheitr");
    QTest::addColumn<double>("achseX");
    QTest::addColumn<QList<int>>("oberkanten");
    QTest::addColumn<double>("achseUnten");
    QTest::addColumn<double>("beschriftungY");
    QTest::addColumn<double>("creditY");
    QTest::addColumn<int>("creditGroesse");
    QTest::addColumn<int>("leinwandHoehe");

    QTest::newRow("0.80 bleibt gross") << 80 << 18 << 30 << 40 << 104.0 << 109.0
                                       << QList<int>{286, 326, 366, 406, 446, 486} << 516.0 << 541.0
                                       << 581.0 << 12 << 600;
    QTest::newRow("0.79") << 79 << 16 << 24 << 30 << 102.7 << 109.0
                          << QList<int>{283, 313, 343, 373, 403, 433} << 457.0 << 479.0 << 522.0 << 10 << 593;
    QTest::newRow("0.60 bleibt mittel") << 60 << 16 << 24 << 30 << 73.0 << 99.0
                                        << QList<int>{215, 245, 275, 305, 335, 365} << 389.0 << 411.0
                                        << 454.0 << 10 << 450;
    QTest::newRow("0.59") << 59 << 14 << 18 << 24 << 71.7 << 98.0
                          << QList<int>{211, 235, 259, 283, 307, 331} << 349.0 << 368.0 << 414.0 << 8 << 443;
}

void TestBalken::schwellen()
{
    QFETCH(int, position);
    QFETCH(int, schriftgroesse);
    QFETCH(int, stephoehe);
    QFETCH(int, stepabstand);
    QFETCH(double, einheitr);
    QFETCH(double, achseX);
    QFETCH(QList<int>, oberkanten);
    QFETCH(double, achseUnten);
    QFETCH(double, beschriftungY);
    QFETCH(double, creditY);
    QFETCH(int, creditGroesse);
    QFETCH(int, leinwandHoehe);

    const double size = position / 100.0;
    const Masse m = berechneMasse(beispielAnzahlen, size);
    const Balkendiagramm d = berechneBalken(m, beispielAnzahlen);
    QCOMPARE(m.schriftgroesse, schriftgroesse);
    QCOMPARE(d.stephoehe, stephoehe);
    QCOMPARE(d.stepabstand, stepabstand);
    // The fitted unit is 130 * size minus whole steps, so it equals the shown decimal only up to rounding.
    QCOMPARE(m.einheitr, einheitr);
    QCOMPARE(exakt(d.achse.x1()), exakt(achseX));
    QCOMPARE(exakt(d.achse.x2()), exakt(achseX));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(exakt(d.balken[i].ecke1.y()), exakt(oberkanten[i]));
        QCOMPARE(exakt(d.balken[i].ecke2.y()), exakt(oberkanten[i] + stephoehe));
    }
    QCOMPARE(exakt(d.achse.y1()), exakt(oberkanten[0]));
    QCOMPARE(exakt(d.achse.y2()), exakt(achseUnten));
    QCOMPARE(exakt(d.beschriftungPunkt), exakt(QPointF(156, beschriftungY)));
    QCOMPARE(exakt(d.creditPunkt.y()), exakt(creditY));
    QCOMPARE(d.creditGroesse, creditGroesse);
    QCOMPARE(m.leinwandHoehe, leinwandHoehe);
}

void TestBalken::einheitNullUndNegativ_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<Anzahlen>("anzahlen");
    QTest::addColumn<int>("stub");
    QTest::addColumn<double>("achseX");
    QTest::addColumn<QList<double>>("enden"); // right ends of the six bars

    // A unit of 0 draws every bar as its stub alone; a negative one draws bars to the left.
    QTest::newRow("Einheit 0") << 100 << Anzahlen{1101, 2, 0, 1, 0, 0} << 0 << 75.0
                               << QList<double>{75, 75, 75, 75, 75, 75};
    QTest::newRow("Einheit -0.9") << 57 << Anzahlen{5497, 2, 0, 1, 0, 0} << -1 << 74.0
                                  << QList<double>{-4873.3000000000311, 72.199999999999989, 74,
                                                   73.099999999999994, 74, 74};
}

void TestBalken::einheitNullUndNegativ()
{
    QFETCH(int, position);
    QFETCH(Anzahlen, anzahlen);
    QFETCH(int, stub);
    QFETCH(double, achseX);
    QFETCH(QList<double>, enden);

    const double size = position / 100.0;
    const Masse m = berechneMasse(anzahlen, size);
    const Balkendiagramm d = berechneBalken(m, anzahlen);
    QCOMPARE(d.stub, stub);
    QCOMPARE(exakt(d.achse.x1()), exakt(achseX));
    for (int i = 0; i < 6; ++i) {
        const Balken &b = d.balken[i];
        QCOMPARE(exakt(b.ecke2.x()), exakt(enden[i]));
        QCOMPARE(exakt(b.zahlPunkt.x()), exakt(enden[i] + 20));
    }
}

void TestBalken::anzahlNullUndNegativ()
{
    const Anzahlen anzahlen{0, -1, 2, 0, 0, 1};
    const Balkendiagramm d = berechneBalken(berechneMasse(anzahlen, 1.0), anzahlen);

    QCOMPARE(exakt(d.balken[0].ecke2.x()), exakt(118.0));
    QCOMPARE(exakt(d.balken[0].zahlPunkt.x()), exakt(138.0));
    QCOMPARE(d.balken[0].zahl, QStringLiteral("0"));

    QCOMPARE(exakt(d.balken[1].ecke2.x()), exakt(118.0 - 130));
    QCOMPARE(exakt(d.balken[1].zahlPunkt.x()), exakt(118.0 - 130 + 20));
    QCOMPARE(d.balken[1].zahl, QStringLiteral("-1"));
}

void TestBalken::zweiStellen_data()
{
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("text");

    QTest::newRow("17/8: Haelfte zur geraden") << 17 / 8.0 << QStringLiteral("2.12");
    QTest::newRow("19/8: Haelfte zur geraden") << 19 / 8.0 << QStringLiteral("2.38");
    QTest::newRow("1.115 liegt binaer darunter") << 1.115 << QStringLiteral("1.11");
    QTest::newRow("1") << 1.0 << QStringLiteral("1.00");
    QTest::newRow("6") << 6.0 << QStringLiteral("6.00");
    QTest::newRow("37/12") << 37 / 12.0 << QStringLiteral("3.08");
}

void TestBalken::zweiStellen()
{
    QFETCH(double, wert);
    QFETCH(QString, text);
    QCOMPARE(::zweiStellen(wert), text);
}

void TestBalken::beschriftung_data()
{
    QTest::addColumn<Anzahlen>("anzahlen");
    QTest::addColumn<QString>("text");

    QTest::newRow("17/8") << Anzahlen{1, 5, 2, 0, 0, 0} << QStringLiteral("Durchschnitt: II (2.12)");
    QTest::newRow("19/8") << Anzahlen{1, 3, 4, 0, 0, 0} << QStringLiteral("Durchschnitt: II (2.38)");
    QTest::newRow("genau 1") << Anzahlen{3, 0, 0, 0, 0, 0} << QStringLiteral("Durchschnitt: I (1.00)");
    QTest::newRow("genau 6") << Anzahlen{0, 0, 0, 0, 0, 2} << QStringLiteral("Durchschnitt: VI (6.00)");
}

void TestBalken::beschriftung()
{
    QFETCH(Anzahlen, anzahlen);
    QFETCH(QString, text);
    QCOMPARE(berechneBalken(berechneMasse(anzahlen, 1.0), anzahlen).beschriftung, text);
}

QTEST_APPLESS_MAIN(TestBalken)
#include "tst_balken.moc"
