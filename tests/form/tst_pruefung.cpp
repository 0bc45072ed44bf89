// SPDX-License-Identifier: GPL-3.0-or-later
#include "ganzezahl.h"
#include "pruefung.h"
#include "testhilfen.h"

#include <QTest>

Q_DECLARE_METATYPE(Rohwerte)

// The whole-number rule and the seven checks of a press of "Anzeige".
class TestPruefung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ganzeZahl_data();
    void ganzeZahl();
    void pruefung_data();
    void pruefung();
    void abgabeBehaeltTexte();
};

void TestPruefung::ganzeZahl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("art");
    QTest::addColumn<qint64>("wert");

    QTest::newRow("leer ist 0") << "" << int(GanzeZahl::Ok) << qint64(0);
    QTest::newRow("einfach") << "27" << int(GanzeZahl::Ok) << qint64(27);
    QTest::newRow("fuehrende Nullen") << "007" << int(GanzeZahl::Ok) << qint64(7);
    QTest::newRow("Minus") << "-2" << int(GanzeZahl::Ok) << qint64(-2);
    QTest::newRow("Plus") << "+3" << int(GanzeZahl::Ok) << qint64(3);
    QTest::newRow("+0") << "+0" << int(GanzeZahl::Ok) << qint64(0);
    QTest::newRow("-0") << "-0" << int(GanzeZahl::Ok) << qint64(0);
    QTest::newRow("Blanks aussen") << "  12 \t" << int(GanzeZahl::Ok) << qint64(12);
    QTest::newRow("groesste") << "999999999" << int(GanzeZahl::Ok) << qint64(999999999);
    QTest::newRow("kleinste") << "-999999999" << int(GanzeZahl::Ok) << qint64(-999999999);
    QTest::newRow("viele Nullen") << "000000000000005" << int(GanzeZahl::Ok) << qint64(5);
    QTest::newRow("zu gross") << "1000000000" << int(GanzeZahl::ZuGross) << qint64(0);
    QTest::newRow("zu gross negativ") << "-1000000000" << int(GanzeZahl::ZuGross) << qint64(0);
    QTest::newRow("riesig") << "99999999999999999999999999" << int(GanzeZahl::ZuGross) << qint64(0);
    QTest::newRow("nur Blanks") << "   " << int(GanzeZahl::KeineZahl) << qint64(0);
    QTest::newRow("nur Vorzeichen") << "-" << int(GanzeZahl::KeineZahl) << qint64(0);
    QTest::newRow("Blank nach Vorzeichen") << "- 2" << int(GanzeZahl::KeineZahl) << qint64(0);
    QTest::newRow("zwei Vorzeichen") << "+-2" << int(GanzeZahl::KeineZahl) << qint64(0);
    QTest::newRow("Dezimalpunkt") << "2.0" << int(GanzeZahl::KeineZahl) << qint64(0);
    QTest::newRow("Buchstabe") << "2a" << int(GanzeZahl::KeineZahl) << qint64(0);
    QTest::newRow("Blank innen") << "1 2" << int(GanzeZahl::KeineZahl) << qint64(0);
    QTest::newRow("Unterstrich") << "1_000" << int(GanzeZahl::KeineZahl) << qint64(0);
    QTest::newRow("arabisch-indische Ziffer") << QStringLiteral("\u0663") << int(GanzeZahl::KeineZahl)
                                              << qint64(0);
    QTest::newRow("Vollbreite Ziffern") << QStringLiteral("\uff11\uff12") << int(GanzeZahl::KeineZahl)
                                        << qint64(0);
    // Counts pasted from a spreadsheet carry no-break and other Unicode spaces around them.
    QTest::newRow("geschuetztes Leerzeichen") << QStringLiteral("\u00a012") << int(GanzeZahl::Ok)
                                              << qint64(12);
    QTest::newRow("schmales geschuetztes Leerzeichen hinten")
        << QStringLiteral("4\u202f") << int(GanzeZahl::Ok) << qint64(4);
    QTest::newRow("Geviert, Ideogramm- und Zeilentrenner")
        << QStringLiteral("\u2003\u3000-3\u2028\u2009") << int(GanzeZahl::Ok) << qint64(-3);
    QTest::newRow("NEL und Ogham") << QStringLiteral("\u0085\u16807\u205f") << int(GanzeZahl::Ok)
                                   << qint64(7);
    QTest::newRow("nur geschuetzte Leerzeichen") << QStringLiteral("\u00a0\u202f")
                                                 << int(GanzeZahl::KeineZahl) << qint64(0);
    QTest::newRow("geschuetztes Leerzeichen nach Vorzeichen")
        << QStringLiteral("-\u00a02") << int(GanzeZahl::KeineZahl) << qint64(0);
    QTest::newRow("Tausendertrenner") << QStringLiteral("1\u202f000") << int(GanzeZahl::KeineZahl)
                                      << qint64(0);
    QTest::newRow("Nullbreite ist kein Leerraum") << QStringLiteral("\u200b5") << int(GanzeZahl::KeineZahl)
                                                  << qint64(0);
    QTest::newRow("Bytereihenfolgemarke") << QStringLiteral("\ufeff5") << int(GanzeZahl::KeineZahl)
                                          << qint64(0);
}

void TestPruefung::ganzeZahl()
{
    QFETCH(QString, text);
    QFETCH(int, art);
    QFETCH(qint64, wert);
    const GanzeZahl zahl = leseGanzeZahl(text);
    QCOMPARE(int(zahl.art), art);
    QCOMPARE(zahl.wert, wert);
}

namespace {

Rohwerte ersterStart()
{
    Rohwerte r;
    setzeNoten(r, {"0", "0", "0", "0", "0", "0"});
    r[Feld::fehlend] = "0";
    r.fach = QStringLiteral("BITTE DAS FACH AUSWÄHLEN");
    return r;
}

} // namespace

void TestPruefung::pruefung_data()
{
    QTest::addColumn<Rohwerte>("roh");
    QTest::addColumn<QString>("meldung");

    const QString ok;
    QTest::newRow("Beispiel angenommen") << beispielRohwerte() << ok;
    {
        Rohwerte r = ersterStart();
        QTest::newRow("erster Start: Noten zuerst") << r << "Geben Sie die Noten ein.";
        r[Feld::note3] = "1";
        QTest::newRow("erster Start mit Note: Fach") << r << "Wählen Sie ein Fach aus.";
    }
    {
        Rohwerte r = beispielRohwerte();
        setzeNoten(r, {"", "", "", "", "", ""});
        QTest::newRow("alle Noten leer") << r << "Geben Sie die Noten ein.";
        setzeNoten(r, {"3", "-3", "0", "0", "0", "0"});
        QTest::newRow("Summe 0 mit negativer Note") << r << "Geben Sie die Noten ein.";
    }
    {
        Rohwerte r = beispielRohwerte();
        r.fach = "BITTEschoen";
        QTest::newRow("Fach beginnt mit BITTE") << r << "Wählen Sie ein Fach aus.";
        r.fach = "Bitte";
        QTest::newRow("bitte klein ist ein Fach") << r << ok;
        r.fach = "_______";
        QTest::newRow("Platzhalter besteht") << r << ok;
    }
    {
        Rohwerte r = beispielRohwerte();
        r[Feld::lk].clear();
        r[Feld::stufe].clear();
        QTest::newRow("Lehrkraft vor Stufe") << r << "Geben Sie den Namen der Lehrkraft ein.";
        r[Feld::lk] = "  ";
        QTest::newRow("Stufe leer") << r << "Geben Sie die Stufe ein.";
        r[Feld::stufe] = " ";
        r[Feld::kurs].clear();
        QTest::newRow("Kurs leer") << r << "Geben Sie den Kurs ein.";
        r[Feld::kurs] = " ";
        QTest::newRow("Blanks bestehen Namen, Stufe, Kurs") << r << ok;
    }
    {
        Rohwerte r = beispielRohwerte();
        r[Feld::anzahl].clear();
        QTest::newRow("SuS leer") << r << "Geben Sie die SuS-Anzahl ein.";
        r[Feld::anzahl] = "0";
        QTest::newRow("SuS 0") << r << "Geben Sie die SuS-Anzahl ein.";
        r[Feld::anzahl] = "28";
        QTest::newRow("28 statt 27") << r << "Prüfen Sie die Anzahl an Noten, SuS und Fehlenden.";
        r[Feld::anzahl] = "25";
        r[Feld::fehlend].clear();
        QTest::newRow("gefehlt leer zaehlt 0") << r << ok;
        r[Feld::fehlend] = "+0";
        QTest::newRow("gefehlt +0") << r << ok;
    }
    {
        Rohwerte r = beispielRohwerte();
        r[Feld::note1] = " 002 ";
        r[Feld::note2] = "+5";
        QTest::newRow("Blanks, Plus und Nullen angenommen") << r << ok;
    }
    {
        Rohwerte r = ersterStart();
        r[Feld::note4] = "  ";
        QTest::newRow("Blanks in Anzahl 4en vor den Pruefungen")
            << r << QStringLiteral("Geben Sie im Feld „Anzahl 4en“ eine ganze Zahl ein.");
        r[Feld::note2] = "x";
        QTest::newRow("erstes falsches Feld gewinnt")
            << r << QStringLiteral("Geben Sie im Feld „Anzahl 2en“ eine ganze Zahl ein.");
    }
    {
        Rohwerte r = beispielRohwerte();
        r[Feld::anzahl] = "27.0";
        QTest::newRow("SuS keine ganze Zahl")
            << r << QStringLiteral("Geben Sie im Feld „Anzahl SuS“ eine ganze Zahl ein.");
        r[Feld::anzahl] = "27";
        r[Feld::fehlend] = "zwei";
        QTest::newRow("gefehlt keine ganze Zahl")
            << r << QStringLiteral("Geben Sie im Feld „gefehlt“ eine ganze Zahl ein.");
        r[Feld::fehlend] = "1000000000";
        QTest::newRow("gefehlt zu gross") << r << QStringLiteral("Die Zahl im Feld „gefehlt“ ist zu groß.");
    }
    {
        Rohwerte r = beispielRohwerte();
        setzeNoten(r, {"999999999", "999999999", "999999999", "999999999", "999999999", "999999999"});
        r[Feld::anzahl] = "999999999";
        r[Feld::fehlend] = "0";
        QTest::newRow("groesste Zahlen laufen nicht ueber")
            << r << "Prüfen Sie die Anzahl an Noten, SuS und Fehlenden.";
        r[Feld::note6] = "1000000000";
        QTest::newRow("Anzahl 6en zu gross") << r << QStringLiteral("Die Zahl im Feld „Anzahl 6en“ ist zu groß.");
    }
    {
        Rohwerte r = beispielRohwerte();
        setzeNoten(r, {"30", "-5", "0", "0", "0", "0"});
        r[Feld::anzahl] = "25";
        r[Feld::fehlend] = "0";
        QTest::newRow("negative Note mit positiver Summe") << r << ok;
    }
    {
        Rohwerte r = beispielRohwerte();
        r[Feld::datum].clear();
        r[Feld::datumFormular].clear();
        r[Feld::logo].clear();
        QTest::newRow("Daten und Logo leer bestehen") << r << ok;
    }
}

void TestPruefung::pruefung()
{
    QFETCH(Rohwerte, roh);
    QFETCH(QString, meldung);
    const Pruefung p = pruefeEingaben(roh);
    QCOMPARE(p.meldung, meldung);
    QCOMPARE(p.abgabe.has_value(), meldung.isEmpty());
}

void TestPruefung::abgabeBehaeltTexte()
{
    Rohwerte r = beispielRohwerte();
    r[Feld::lk] = " KRÜ ";
    r[Feld::note1] = " 002";
    r.slider = 57;
    r.intkv = 1;
    r[Feld::logo] = " mein.gif";
    const Pruefung p = pruefeEingaben(r);
    QVERIFY(p.abgabe);
    const Abgabe &a = *p.abgabe;
    QCOMPARE(a.noten, (std::array<qint64, 6>{2, 5, 8, 6, 3, 1}));
    QCOMPARE(a.lk, QStringLiteral(" KRÜ "));
    QCOMPARE(a.anzahl, qint64(27));
    QCOMPARE(a.fehlend, qint64(2));
    QCOMPARE(a.datum, QStringLiteral("12.03.2024"));
    QCOMPARE(a.datumFormular, QStringLiteral("15.03.2024"));
    QCOMPARE(a.logo, QStringLiteral(" mein.gif"));
    QCOMPARE(a.intkv, 1);
    QCOMPARE(a.size(), 0.57);
}

QTEST_APPLESS_MAIN(TestPruefung)
#include "tst_pruefung.moc"
