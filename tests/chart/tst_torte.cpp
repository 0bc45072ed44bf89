// SPDX-License-Identifier: GPL-3.0-or-later
#include "exakt.h"
#include "testhilfen.h"
#include "torte.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestTorte : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void beispiel_data();
    void beispiel();
    void beispielRahmen();
    void halberFaktor();
    void alleInEinerNote();
    void beschriftungen_data();
    void beschriftungen();
    void zeigerInLeererNote();
    void negativeAnzahl();
};

void TestTorte::beispiel_data()
{
    QTest::addColumn<int>("note");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("umfang");
    QTest::addColumn<double>("mittelwinkel");
    QTest::addColumn<QPointF>("zahlPunkt");
    QTest::addColumn<QPointF>("zifferPunkt");
    QTest::addColumn<bool>("mitZeiger");
    QTest::addColumn<QString>("zahl");
    QTest::addColumn<QString>("ziffer");
    QTest::addColumn<QString>("fuellfarbe");
    QTest::addColumn<QString>("zifferfarbe");

    QTest::newRow("I") << 1 << 0.0 << 28.8 << 14.4 << QPointF(764, 178) << QPointF(714, 191) << false
                       << u"2"_s << u"I"_s << u"gold"_s << u"blue"_s;
    QTest::newRow("II") << 2 << 28.8 << 72.0 << 64.8 << QPointF(694, 94) << QPointF(672, 141) << false
                        << u"5"_s << u"II"_s << u"blue"_s << u"magenta"_s;
    QTest::newRow("III") << 3 << 100.8 << 115.2 << 158.4 << QPointF(521, 163) << QPointF(569, 182) << true
                         << u"8"_s << u"III"_s << u"green"_s << u"yellow"_s;
    QTest::newRow("IV") << 4 << 216.0 << 86.4 << 259.2 << QPointF(616, 336) << QPointF(626, 285) << false
                        << u"6"_s << u"IV"_s << u"cyan"_s << u"blue"_s;
    QTest::newRow("V") << 5 << 302.4 << 43.2 << 324.0 << QPointF(744, 285) << QPointF(702, 255) << false
                       << u"3"_s << u"V"_s << u"red"_s << u"light grey"_s;
    QTest::newRow("VI") << 6 << 345.6 << 14.4 << 352.8 << QPointF(767, 226) << QPointF(716, 219) << false
                        << u"1"_s << u"VI"_s << u"magenta"_s << u"cyan"_s;
}

void TestTorte::beispiel()
{
    QFETCH(int, note);
    QFETCH(double, start);
    QFETCH(double, umfang);
    QFETCH(double, mittelwinkel);
    QFETCH(QPointF, zahlPunkt);
    QFETCH(QPointF, zifferPunkt);
    QFETCH(bool, mitZeiger);

    const Tortenstueck s = berechneTorte(berechneMasse(beispielAnzahlen, 1.0), beispielAnzahlen).stuecke[note - 1];
    // The angles are sums of products of 14.4, equal to the shown decimals only up to rounding.
    QCOMPARE(s.start, start);
    QCOMPARE(s.umfang, umfang);
    QCOMPARE(s.mittelwinkel, mittelwinkel);
    QCOMPARE(exakt(s.zahlPunkt), exakt(zahlPunkt));
    QCOMPARE(exakt(s.zifferPunkt), exakt(zifferPunkt));
    QVERIFY(s.mitZahl);
    QVERIFY(s.mitZiffer);
    QCOMPARE(s.mitZeiger, mitZeiger);
    if (mitZeiger)
        QCOMPARE(exakt(s.zeigerEnde), exakt(QPointF(589, 190)));
    // What the window draws there, taken as it is: count text, numeral, and their colours.
    QTEST(s.zahl, "zahl");
    QTEST(s.ziffer, "ziffer");
    QTEST(QString::fromLatin1(s.fuellfarbe), "fuellfarbe");
    QTEST(QString::fromLatin1(s.zifferfarbe), "zifferfarbe");
}

void TestTorte::beispielRahmen()
{
    const Torte t = berechneTorte(berechneMasse(beispielAnzahlen, 1.0), beispielAnzahlen);
    QCOMPARE(exakt(t.mitte), exakt(QPointF(640, 210)));
    QCOMPARE(t.radius, 110.0);
    QCOMPARE(exakt(t.quadrat.topLeft()), exakt(QPointF(530, 100)));
    QCOMPARE(exakt(t.quadrat.bottomRight()), exakt(QPointF(750, 320)));
    QCOMPARE(exakt(t.marker[0]), exakt(QPointF(525, 210)));
    QCOMPARE(exakt(t.marker[1]), exakt(QPointF(520, 205)));
    QCOMPARE(exakt(t.marker[2]), exakt(QPointF(520, 215)));
}

void TestTorte::halberFaktor()
{
    const Torte t = berechneTorte(berechneMasse(beispielAnzahlen, 0.5), beispielAnzahlen);
    QCOMPARE(exakt(t.mitte), exakt(QPointF(320, 105)));
    QCOMPARE(t.radius, 55.0);
    QVERIFY(t.stuecke[2].mitZeiger);
    QCOMPARE(exakt(t.stuecke[2].zeigerEnde), exakt(QPointF(295, 95)));
    QCOMPARE(exakt(t.marker[0]), exakt(QPointF(260, 105)));
    QCOMPARE(exakt(t.marker[1]), exakt(QPointF(255, 100)));
    QCOMPARE(exakt(t.marker[2]), exakt(QPointF(255, 110)));
}

void TestTorte::alleInEinerNote()
{
    const Anzahlen anzahlen{0, 0, 12, 0, 0, 0};
    const Torte t = berechneTorte(berechneMasse(anzahlen, 1.0), anzahlen);

    const Tortenstueck &drei = t.stuecke[2];
    QCOMPARE(exakt(drei.start), exakt(0.0));
    QCOMPARE(exakt(drei.umfang), exakt(359.9));
    QCOMPARE(exakt(drei.mittelwinkel), exakt(180.0));
    // cos of 6.2831852 * 180 / 360 lies just above -1, so every offset is cut one pixel short.
    QCOMPARE(exakt(drei.zahlPunkt), exakt(QPointF(640 - 128, 210)));
    QCOMPARE(exakt(drei.zifferPunkt), exakt(QPointF(640 - 76, 210)));
    QCOMPARE(exakt(drei.zeigerEnde), exakt(QPointF(640 - 54, 210)));
    QVERIFY(drei.mitZahl && drei.mitZiffer && drei.mitZeiger);

    for (int i : {0, 1, 3, 4, 5}) {
        const Tortenstueck &s = t.stuecke[i];
        QCOMPARE(exakt(s.start), exakt(i < 2 ? 0.0 : 360.0));
        QCOMPARE(exakt(s.umfang), exakt(0.0));
        QVERIFY(!s.mitZahl && !s.mitZiffer && !s.mitZeiger);
    }
}

void TestTorte::beschriftungen_data()
{
    QTest::addColumn<Anzahlen>("anzahlen");
    QTest::addColumn<QList<int>>("mitZahl");
    QTest::addColumn<QList<int>>("mitZiffer");
    QTest::addColumn<int>("zeiger");

    QTest::newRow("leere Note bekommt den Zeiger") << Anzahlen{5, 0, 0, 0, 5, 0} << QList<int>{1, 5}
                                                   << QList<int>{1, 5} << 3;
    QTest::newRow("genau 10 Grad ohne Ziffer") << Anzahlen{1, 1, 1, 1, 1, 31} << QList<int>{1, 2, 3, 4, 5, 6}
                                               << QList<int>{6} << 6;
    QTest::newRow("1 von 35 mit Ziffer") << Anzahlen{1, 0, 0, 0, 0, 34} << QList<int>{1, 6}
                                         << QList<int>{1, 6} << 6;
}

void TestTorte::beschriftungen()
{
    QFETCH(Anzahlen, anzahlen);
    QFETCH(QList<int>, mitZahl);
    QFETCH(QList<int>, mitZiffer);
    QFETCH(int, zeiger);

    const Torte t = berechneTorte(berechneMasse(anzahlen, 1.0), anzahlen);
    for (int note = 1; note <= 6; ++note) {
        const Tortenstueck &s = t.stuecke[note - 1];
        QCOMPARE(s.mitZahl, mitZahl.contains(note));
        QCOMPARE(s.mitZiffer, mitZiffer.contains(note));
        QCOMPARE(s.mitZeiger, note == zeiger);
    }
}

void TestTorte::zeigerInLeererNote()
{
    const Anzahlen anzahlen{5, 0, 0, 0, 5, 0};
    const Torte t = berechneTorte(berechneMasse(anzahlen, 1.0), anzahlen);
    QCOMPARE(exakt(t.stuecke[2].mittelwinkel), exakt(180.0));
    QCOMPARE(exakt(t.stuecke[2].zeigerEnde), exakt(QPointF(586, 210)));
    QCOMPARE(exakt(t.stuecke[4].start), exakt(180.0));
}

void TestTorte::negativeAnzahl()
{
    const Anzahlen anzahlen{-1, 0, 0, 0, 0, 3};
    const Torte t = berechneTorte(berechneMasse(anzahlen, 1.0), anzahlen);
    const Tortenstueck &eins = t.stuecke[0];
    QCOMPARE(exakt(eins.umfang), exakt(-180.0));
    QCOMPARE(exakt(eins.mittelwinkel), exakt(-90.0));
    QVERIFY(!eins.mitZahl && !eins.mitZiffer);
    QCOMPARE(exakt(t.stuecke[1].start), exakt(-180.0));
    QCOMPARE(exakt(t.stuecke[5].umfang), exakt(359.9));
}

QTEST_APPLESS_MAIN(TestTorte)
#include "tst_torte.moc"
