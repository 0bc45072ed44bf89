// SPDX-License-Identifier: GPL-3.0-or-later
#include "masse.h"
#include "testhilfen.h"
#include "zusammenfassung.h"

#include <QTest>

// The share of grades 5 and 6, the median the marker points at, and the chart as one spoken
// sentence.
class TestZusammenfassung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fuenfenUndSechsen_data();
    void fuenfenUndSechsen();
    void median_data();
    void median();
    void vorlesetext_data();
    void vorlesetext();
};

void TestZusammenfassung::fuenfenUndSechsen_data()
{
    QTest::addColumn<Anzahlen>("anzahlen");
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("hinweis");

    const QString ohne;
    const QString drittel = QStringLiteral(" – mehr als ein Drittel");
    QTest::newRow("Beispiel: 4 von 25") << beispielAnzahlen << "Noten 5 und 6: 4 von 25 (16 %)" << ohne;
    QTest::newRow("0 von 25") << Anzahlen{5, 5, 5, 10, 0, 0} << "Noten 5 und 6: 0 von 25 (0 %)" << ohne;
    QTest::newRow("genau ein Drittel") << Anzahlen{4, 4, 4, 8, 5, 5} << "Noten 5 und 6: 10 von 30 (33 %)" << ohne;
    QTest::newRow("knapp über einem Drittel") << Anzahlen{4, 4, 4, 9, 6, 5} << "Noten 5 und 6: 11 von 32 (34 %)"
                                              << drittel;
    QTest::newRow("genau ein Drittel von 3") << Anzahlen{2, 0, 0, 0, 1, 0}
                                                    << "Noten 5 und 6: 1 von 3 (33 %)" << ohne;
    QTest::newRow("zwei Drittel runden auf") << Anzahlen{1, 0, 0, 0, 1, 1} << "Noten 5 und 6: 2 von 3 (67 %)"
                                             << drittel;
    QTest::newRow("halbes Prozent rundet auf") << Anzahlen{7, 0, 0, 0, 0, 1} << "Noten 5 und 6: 1 von 8 (13 %)"
                                               << ohne;
    QTest::newRow("2,5 % runden auf 3") << Anzahlen{39, 0, 0, 0, 1, 0} << "Noten 5 und 6: 1 von 40 (3 %)" << ohne;
    QTest::newRow("alle") << Anzahlen{0, 0, 0, 0, 3, 4} << "Noten 5 und 6: 7 von 7 (100 %)" << drittel;
    QTest::newRow("negative Zahl bei positiver Summe") << Anzahlen{3, 0, 0, 0, -1, 0}
                                                       << "Noten 5 und 6: -1 von 2 (-50 %)" << ohne;
    QTest::newRow("groesste Zahlen") << Anzahlen{999999999, 999999999, 999999999, 999999999, 999999999, 999999999}
                                     << "Noten 5 und 6: 1999999998 von 5999999994 (33 %)" << ohne;
    QTest::newRow("Summe 0: keine Zeile") << Anzahlen{3, -3, 0, 0, 0, 0} << ohne << ohne;
    QTest::newRow("negative Summe: keine Zeile") << Anzahlen{0, 0, 0, 0, -1, -1} << ohne << ohne;
}

void TestZusammenfassung::fuenfenUndSechsen()
{
    QFETCH(Anzahlen, anzahlen);
    QFETCH(QString, zeile);
    QFETCH(QString, hinweis);
    const FuenfenUndSechsen f = ::fuenfenUndSechsen(anzahlen);
    QCOMPARE(f.zeigen, !zeile.isEmpty());
    QCOMPARE(f.zeile, zeile);
    QCOMPARE(f.hinweis, hinweis);
    QCOMPARE(f.mehrAlsDrittel, !hinweis.isEmpty());
}

void TestZusammenfassung::median_data()
{
    QTest::addColumn<Anzahlen>("anzahlen");
    QTest::addColumn<QString>("text"); // empty for none

    QTest::newRow("Beispiel: 7 vor der 3, 15 mit ihr") << beispielAnzahlen << "Median: Note 3";
    QTest::newRow("alle in einer Note") << Anzahlen{0, 0, 12, 0, 0, 0} << "Median: Note 3";
    QTest::newRow("eine Schülerin") << Anzahlen{0, 0, 0, 0, 0, 1} << "Median: Note 6";
    QTest::newRow("ungerade Summe: mitten in der 2") << Anzahlen{2, 2, 1, 0, 0, 0} << "Median: Note 2";
    QTest::newRow("Kante zwischen Nachbarn") << Anzahlen{1, 1, 1, 1, 0, 0} << "Median: zwischen Note 2 und Note 3";
    QTest::newRow("Kante über leere Noten hinweg") << Anzahlen{5, 0, 0, 0, 5, 0}
                                                  << "Median: zwischen Note 1 und Note 5";
    QTest::newRow("Kante vor der letzten Note") << Anzahlen{0, 0, 0, 0, 1, 1} << "Median: zwischen Note 5 und Note 6";
    QTest::newRow("groesste Zahlen: Kante ohne Überlauf")
        << Anzahlen{999999999, 999999999, 999999999, 999999999, 999999999, 999999999}
        << "Median: zwischen Note 3 und Note 4";
    QTest::newRow("negative Zahl: keiner") << Anzahlen{3, 0, 0, 0, -1, 0} << QString();
    QTest::newRow("alle 0: keiner") << Anzahlen{0, 0, 0, 0, 0, 0} << QString();
}

void TestZusammenfassung::median()
{
    QFETCH(Anzahlen, anzahlen);
    QFETCH(QString, text);
    const std::optional<Median> m = ::median(anzahlen);
    QCOMPARE(m.has_value(), !text.isEmpty());
    if (m)
        QCOMPARE(mediantext(*m), text);
}

void TestZusammenfassung::vorlesetext_data()
{
    QTest::addColumn<QString>("ueberschr");
    QTest::addColumn<Anzahlen>("anzahlen");
    QTest::addColumn<QString>("satz");

    QTest::newRow("Beispiel") << beispielUeberschrift << beispielAnzahlen
                              << "Mathematik 10 b (12.03.2024) KRÜ. Note 1: 2, Note 2: 5, Note 3: 8, Note 4: 6, "
                                 "Note 5: 3, Note 6: 1. Durchschnitt 3,24, Notenstufe III. Median: Note 3. "
                                 "Noten 5 und 6: 4 von 25, 16 Prozent.";
    QTest::newRow("mehr als ein Drittel, zwei Stellen gerundet")
        << QStringLiteral("Chemie 9 c Hb") << Anzahlen{1, 5, 2, 0, 0, 0}
        << "Chemie 9 c Hb. Note 1: 1, Note 2: 5, Note 3: 2, Note 4: 0, Note 5: 0, Note 6: 0. "
           "Durchschnitt 2,12, Notenstufe II. Median: Note 2. Noten 5 und 6: 0 von 8, 0 Prozent.";
    QTest::newRow("mehr als ein Drittel") << QStringLiteral("Physik 8 a Ro") << Anzahlen{0, 0, 1, 1, 1, 1}
                                          << "Physik 8 a Ro. Note 1: 0, Note 2: 0, Note 3: 1, Note 4: 1, Note 5: 1, "
                                             "Note 6: 1. Durchschnitt 4,50, Notenstufe V. Median: zwischen Note 4 "
                                             "und Note 5. Noten 5 und 6: 2 von 4, 50 Prozent, mehr als ein Drittel.";
    QTest::newRow("negative Summe: ohne Median und Anteil") << QStringLiteral("Kunst 7 d Al") << Anzahlen{0, 0, 0, 0, 0, -1}
                                                 << "Kunst 7 d Al. Note 1: 0, Note 2: 0, Note 3: 0, Note 4: 0, "
                                                    "Note 5: 0, Note 6: -1. Durchschnitt 6,00, Notenstufe VI.";
}

void TestZusammenfassung::vorlesetext()
{
    QFETCH(QString, ueberschr);
    QFETCH(Anzahlen, anzahlen);
    QFETCH(QString, satz);
    // The average and its class as the chart computes them for its caption.
    const Masse masse = berechneMasse(anzahlen, 1.0);
    QCOMPARE(::vorlesetext(ueberschr, anzahlen, masse.durchschnitt, masse.durchschnittg), satz);
}

QTEST_MAIN(TestZusammenfassung)
#include "tst_zusammenfassung.moc"
