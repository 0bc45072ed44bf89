// SPDX-License-Identifier: GPL-3.0-or-later
#include "exakt.h"
#include "masse.h"
#include "testhilfen.h"

#include <QTest>

#include <cmath>

// Checks the measures that berechneMasse derives from six grade counts and a scale factor, along
// with the grade class and the colour pair. The rows pin results to the last binary digit, so a
// formula regrouped into a mathematically equal one may fail here. Most slots vary one input and
// look at the fields that depend on it, while the worked example covers nearly the whole result at
// two scales. No state is shared between the slots; each row computes its own Masse.
class TestMasse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void beispiel_data();
    void beispiel();
    void einheitr_data();
    void einheitr();
    void einheitrSehrGross_data();
    void einheitrSehrGross();
    void schriftgroesse_data();
    void schriftgroesse();
    void durchschnitt_data();
    void durchschnitt();
    void gesamt_data();
    void gesamt();
    void breiten_data();
    void breiten();
    void farben_data();
    void farben();
};

void TestMasse::beispiel_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("breite");
    QTest::addColumn<double>("hoehe");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("abstand");
    QTest::addColumn<int>("schriftgroesse");
    QTest::addColumn<double>("einheitr");
    QTest::addColumn<double>("halbeBreite");
    QTest::addColumn<QPointF>("mitte");

    // The scale is written as a division by 100.0, as in the later tests, because the last digits
    // of the results depend on the exact double that goes in.
    QTest::newRow("faktor 1.0") << 100 / 100.0 << 1280.0 << 750.0 << 110.0 << 100.0 << 18
                                << 130.0 << 640.0 << QPointF(640.0, 210.0);
    // The font size and the halved width are whole numbers while the other lengths keep their
    // fractions: half of 729.6 is 364.8 and becomes 364. The bar unit starts at 130 · 0.57 = 74.1
    // and drops by 1 six times to 68.1.
    QTest::newRow("faktor 0.57, ungerundet") << 57 / 100.0 << 729.5999999999999 << 427.49999999999994
                                             << 62.699999999999996 << 56.99999999999999 << 14
                                             << 68.1 << 364.0 << QPointF(364.0, 119.69999999999999);
}

void TestMasse::beispiel()
{
    QFETCH(double, size);
    const Masse m = berechneMasse(beispielAnzahlen, size);

    QFETCH(double, breite);
    QFETCH(double, hoehe);
    QFETCH(double, radius);
    QFETCH(double, abstand);
    QFETCH(int, schriftgroesse);
    QFETCH(double, einheitr);
    QFETCH(double, halbeBreite);
    QFETCH(QPointF, mitte);
    // QCOMPARE on bare doubles accepts a small relative difference, which would let 729.6 pass for
    // 729.5999999999999; hence both sides go through exakt.
    QCOMPARE(exakt(m.breite), exakt(breite));
    QCOMPARE(exakt(m.hoehe), exakt(hoehe));
    QCOMPARE(exakt(m.radius), exakt(radius));
    QCOMPARE(exakt(m.abstand), exakt(abstand));
    QCOMPARE(m.schriftgroesse, schriftgroesse);
    QCOMPARE(m.groessteAnzahl, 8);
    QCOMPARE(exakt(m.einheitr), exakt(einheitr));
    QCOMPARE(m.gesamt, 25);
    // The 25 pupils share the circle, 360 / 25 = 14.4 degrees each, and the grades add up to 81,
    // so the average is 81 / 25 = 3.24. Neither depends on the scale.
    QCOMPARE(exakt(m.einheitw), exakt(14.4));
    QCOMPARE(exakt(m.durchschnitt), exakt(3.24));
    QCOMPARE(m.durchschnittg, QStringLiteral("III"));
    QCOMPARE(exakt(m.halbeBreite), exakt(halbeBreite));
    QCOMPARE(exakt(m.mitte), exakt(mitte));
}

void TestMasse::einheitr_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<Anzahlen>("anzahlen");
    // The unit starts at 130 · size and drops by 1 until the largest count times the unit is no
    // more than 1280 · size − 180, which is 1100 at scale 1.
    QTest::addColumn<double>("einheitr");

    // The 1 in the first place keeps the largest count from being the only one; the lambda varies
    // just the maximum.
    const auto groesste = [](qint64 n) { return Anzahlen{1, 0, n, 0, 0, 0}; };
    QTest::newRow("8: 1040 nicht ueber 1100") << 1.0 << groesste(8) << 130.0;
    // 123 · 9 = 1107 is still too wide, 122 · 9 = 1098 fits.
    QTest::newRow("9: acht Stufen") << 1.0 << groesste(9) << 122.0;
    QTest::newRow("10") << 1.0 << groesste(10) << 110.0;
    QTest::newRow("11") << 1.0 << groesste(11) << 100.0;
    QTest::newRow("12") << 1.0 << groesste(12) << 91.0;
    QTest::newRow("20") << 1.0 << groesste(20) << 55.0;
    QTest::newRow("30") << 1.0 << groesste(30) << 36.0;
    QTest::newRow("100") << 1.0 << groesste(100) << 11.0;
    // 2 · 550 = 1100 meets the limit exactly and is kept, so the comparison must be "greater
    // than"; at 551 the product is 1102 and the unit falls to 1.
    QTest::newRow("550") << 1.0 << groesste(550) << 2.0;
    QTest::newRow("551") << 1.0 << groesste(551) << 1.0;
    QTest::newRow("1100") << 1.0 << groesste(1100) << 1.0;
    // Even a unit of 1 gives 1101, so the unit reaches 0 and such bars have no length.
    QTest::newRow("1101: Einheit 0") << 1.0 << groesste(1101) << 0.0;
    QTest::newRow("groesste Anzahl in Note 6") << 1.0 << Anzahlen{0, 0, 1, 0, 0, 12} << 91.0;

    const Anzahlen verteilung{0, 1, 9, 2, 0, 0};
    // The limit is 640 − 180 = 460 and the start 65. The step remains 1 at this scale: 14 steps
    // lead to 51, and 51 · 9 = 459.
    QTest::newRow("0.5: 14 Stufen") << 0.5 << verteilung << 51.0;
    QTest::newRow("1.0") << 1.0 << verteilung << 122.0;
    QTest::newRow("2.0: 2340 nicht ueber 2380") << 2.0 << verteilung << 260.0;
    // From 260 down to 79: 79 · 30 = 2370 is within 2380, 80 · 30 = 2400 is not.
    QTest::newRow("2.0, 30: 181 Stufen") << 2.0 << groesste(30) << 79.0;

    // The product is 0 and never above the limit, so the unit keeps its start value. The −1 makes
    // the sum −1; with six zeros the average would have 0 as its divisor.
    QTest::newRow("groesste Anzahl 0: keine Schleife") << 1.0 << Anzahlen{0, 0, 0, 0, 0, -1} << 130.0;
    QTest::newRow("groesste Anzahl negativ: keine Schleife") << 1.0 << Anzahlen{-1, -2, -1, -3, -1, -1} << 130.0;
}

void TestMasse::einheitr()
{
    QFETCH(double, size);
    QFETCH(Anzahlen, anzahlen);
    QFETCH(double, einheitr);
    QCOMPARE(exakt(berechneMasse(anzahlen, size).einheitr), exakt(einheitr));
}

void TestMasse::einheitrSehrGross_data()
{
    QTest::addColumn<qint64>("groesste");
    QTest::addColumn<double>("ungefaehr");

    // At 0.57 the limit is 729.6 − 180 = 549.6. 1.1 · 499 = 548.9 fits, but 1.1 · 500 = 550 does
    // not, so one more step leads to 0.1.
    QTest::newRow("499") << qint64(499) << 1.1;
    QTest::newRow("500") << qint64(500) << 0.1;
    QTest::newRow("5496") << qint64(5496) << 0.1;
    // 0.1 · 5497 = 549.7 is just too wide, and the next step goes below 0. A negative unit ends
    // the loop for any positive count, so a million gives the same −0.9.
    QTest::newRow("5497: unter 0") << qint64(5497) << -0.9;
    QTest::newRow("1000000") << qint64(1000000) << -0.9;
}

void TestMasse::einheitrSehrGross()
{
    QFETCH(qint64, groesste);
    QFETCH(double, ungefaehr);
    // 74.1 minus whole steps carries the binary error of 74.1 along.
    const double einheitr = berechneMasse(Anzahlen{0, groesste, 0, 0, 0, 1}, 57 / 100.0).einheitr;
    // The tolerance has to stay far below the step of 1 and may not be dropped, since the expected
    // values are rounded decimals.
    QVERIFY2(std::abs(einheitr - ungefaehr) < 1e-9, qPrintable(QString::number(einheitr, 'g', 17)));
}

void TestMasse::schriftgroesse_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("schriftgroesse");

    // The rows lie on both sides of the two thresholds: 14 below 60, 16 from 60 to 79, 18 from 80
    // upwards.
    for (int position : {50, 59})
        QTest::addRow("%d", position) << position << 14;
    for (int position : {60, 61, 79})
        QTest::addRow("%d", position) << position << 16;
    for (int position : {80, 81, 100, 200})
        QTest::addRow("%d", position) << position << 18;
}

void TestMasse::schriftgroesse()
{
    QFETCH(int, position);
    QFETCH(int, schriftgroesse);
    QCOMPARE(berechneMasse(beispielAnzahlen, position / 100.0).schriftgroesse, schriftgroesse);
}

void TestMasse::durchschnitt_data()
{
    QTest::addColumn<Anzahlen>("anzahlen");
    QTest::addColumn<double>("durchschnitt");
    QTest::addColumn<QString>("durchschnittg");

    QTest::newRow("1.0") << Anzahlen{1, 0, 0, 0, 0, 0} << 1.0 << QStringLiteral("I");
    QTest::newRow("4/3") << Anzahlen{2, 1, 0, 0, 0, 0} << 1.3333333333333333 << QStringLiteral("I");
    // An exact half goes to the next higher grade. Rounding halves to even would turn 2.5 into II
    // and 4.5 into IV, which the rows below rule out.
    QTest::newRow("1.5 zur schlechteren") << Anzahlen{1, 1, 0, 0, 0, 0} << 1.5 << QStringLiteral("II");
    QTest::newRow("2.5 zur schlechteren") << Anzahlen{0, 1, 1, 0, 0, 0} << 2.5 << QStringLiteral("III");
    QTest::newRow("3.5 zur schlechteren") << Anzahlen{0, 0, 1, 1, 0, 0} << 3.5 << QStringLiteral("IV");
    QTest::newRow("4.5 zur schlechteren") << Anzahlen{0, 0, 0, 1, 1, 0} << 4.5 << QStringLiteral("V");
    QTest::newRow("5.5 zur schlechteren") << Anzahlen{0, 0, 0, 0, 1, 1} << 5.5 << QStringLiteral("VI");
    QTest::newRow("6.0") << Anzahlen{0, 0, 0, 0, 0, 1} << 6.0 << QStringLiteral("VI");
    // The weighted sum 2 + 27 + 8 = 37 is formed first and divided by 12 once; dividing each term
    // by itself could change the last digit.
    QTest::newRow("37/12 einmal geteilt") << Anzahlen{0, 1, 9, 2, 0, 0} << 3.0833333333333335
                                          << QStringLiteral("III");
    // (3 − 6) / 2 = −1.5 lies below the scale: the number is reported as it is, and only the class
    // is held at I. The next row does the same at the upper end with (−1 + 12) / 1 = 11.
    QTest::newRow("negativ, unter 1") << Anzahlen{3, 0, 0, 0, 0, -1} << -1.5 << QStringLiteral("I");
    QTest::newRow("negativ, ueber 6") << Anzahlen{-1, 0, 0, 0, 0, 2} << 11.0 << QStringLiteral("VI");
}

void TestMasse::durchschnitt()
{
    QFETCH(Anzahlen, anzahlen);
    QFETCH(double, durchschnitt);
    QFETCH(QString, durchschnittg);
    const Masse m = berechneMasse(anzahlen, 1.0);
    QCOMPARE(exakt(m.durchschnitt), exakt(durchschnitt));
    QCOMPARE(m.durchschnittg, durchschnittg);
    // The class is also asked for directly, so a wrong class can be told apart from a wrong
    // average.
    QCOMPARE(notenklasse(durchschnitt), durchschnittg);
}

void TestMasse::gesamt_data()
{
    QTest::addColumn<Anzahlen>("anzahlen");
    QTest::addColumn<qint64>("gesamt");
    QTest::addColumn<double>("einheitw");

    QTest::newRow("ein Schueler") << Anzahlen{0, 0, 0, 0, 0, 1} << qint64(1) << 360.0;
    QTest::newRow("12") << Anzahlen{0, 1, 9, 2, 0, 0} << qint64(12) << 30.0;
    // The sum keeps its sign: 1 − 3 = −2, and 360 / −2 = −180.
    QTest::newRow("negative Summe") << Anzahlen{1, 0, 0, 0, 0, -3} << qint64(-2) << -180.0;
}

void TestMasse::gesamt()
{
    QFETCH(Anzahlen, anzahlen);
    QFETCH(qint64, gesamt);
    QFETCH(double, einheitw);
    const Masse m = berechneMasse(anzahlen, 1.0);
    QCOMPARE(m.gesamt, gesamt);
    QCOMPARE(exakt(m.einheitw), exakt(einheitw));
}

void TestMasse::breiten_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("breite");
    QTest::addColumn<double>("halbeBreite");
    QTest::addColumn<int>("leinwandBreite");
    QTest::addColumn<int>("leinwandHoehe");

    // The exact half width is rounded down (326.4 to 326), whereas the canvas sides go to the
    // nearest whole pixel with halves upwards (652.8 to 653, 382.5 to 383).
    QTest::newRow("51: Hoehe 382.5 aufwaerts") << 51 << 652.8 << 326.0 << 653 << 383;
    QTest::newRow("99") << 99 << 1267.2 << 633.0 << 1267 << 743;
    QTest::newRow("101") << 101 << 1292.8 << 646.0 << 1293 << 758;
    // The height is not 427.5 but 427.49999999999994 in binary, just short of the half, so it
    // rounds down to 427, unlike the halves in the other rows.
    QTest::newRow("57: 729.6 aufwaerts") << 57 << 729.5999999999999 << 364.0 << 730 << 427;
    QTest::newRow("50") << 50 << 640.0 << 320.0 << 640 << 375;
    QTest::newRow("79: Hoehe 592.5 aufwaerts") << 79 << 1011.2 << 505.0 << 1011 << 593;
    QTest::newRow("59") << 59 << 755.1999999999999 << 377.0 << 755 << 443;
}

void TestMasse::breiten()
{
    QFETCH(int, position);
    QFETCH(double, breite);
    QFETCH(double, halbeBreite);
    QFETCH(int, leinwandBreite);
    QFETCH(int, leinwandHoehe);
    const Masse m = berechneMasse(beispielAnzahlen, position / 100.0);
    QCOMPARE(exakt(m.breite), exakt(breite));
    QCOMPARE(exakt(m.halbeBreite), exakt(halbeBreite));
    QCOMPARE(m.leinwandBreite, leinwandBreite);
    QCOMPARE(m.leinwandHoehe, leinwandHoehe);
}

// Background at fnr, everything on it in the other of the two; a value the form never gives
// keeps the black background.
void TestMasse::farben_data()
{
    QTest::addColumn<int>("fnr");
    QTest::addColumn<QString>("hintergrund");
    QTest::addColumn<QString>("kontrast");

    QTest::newRow("schwarz") << 0 << QStringLiteral("black") << QStringLiteral("white");
    QTest::newRow("weiß") << 1 << QStringLiteral("white") << QStringLiteral("black");
    QTest::newRow("2 wie schwarz") << 2 << QStringLiteral("black") << QStringLiteral("white");
    QTest::newRow("-1 wie schwarz") << -1 << QStringLiteral("black") << QStringLiteral("white");
}

void TestMasse::farben()
{
    QFETCH(int, fnr);
    const Farben f = farbenFuer(fnr);
    // QTEST fetches the named column itself, so these two need no QFETCH; the name must match the
    // one given to addColumn.
    QTEST(QString::fromLatin1(f.hintergrund), "hintergrund");
    QTEST(QString::fromLatin1(f.kontrast), "kontrast");
}

// No application object is created, which suffices as long as the tests only calculate and touch
// no widgets or event loop.
QTEST_APPLESS_MAIN(TestMasse)
#include "tst_masse.moc"
