// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularlayout.h"

#include "testhilfen.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The fifteen placements against the worked example.
class TestFormularlayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zweistellig_data();
    void zweistellig();
    void beispiel();
    void platzhalterFachFehlt();
    void leeresDatumBleibtLeer();
    void zeilentrennerWerdenBlanks();
};

namespace {

// One placement as the table of texts gives it.
struct Erwartet
{
    double x;
    double y;
    QString text;
};

void vergleiche(const QList<TextPlatz> &texte, const QList<Erwartet> &erwartet)
{
    QCOMPARE(texte.size(), erwartet.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QCOMPARE(texte.at(i).xMm, erwartet.at(i).x);
        QCOMPARE(texte.at(i).yMm, erwartet.at(i).y);
        QCOMPARE(texte.at(i).text, erwartet.at(i).text);
    }
}

} // namespace

void TestFormularlayout::zweistellig_data()
{
    QTest::addColumn<qint64>("anzahl");
    QTest::addColumn<QString>("text");

    QTest::newRow("null") << qint64(0) << u" 0"_s;
    QTest::newRow("einstellig") << qint64(5) << u" 5"_s;
    QTest::newRow("zweistellig") << qint64(12) << u"12"_s;
    QTest::newRow("negativ") << qint64(-3) << u"-3"_s;
    QTest::newRow("dreistellig wird nicht gekürzt") << qint64(100) << u"100"_s;
    QTest::newRow("zweistellig negativ") << qint64(-12) << u"-12"_s;
}

void TestFormularlayout::zweistellig()
{
    QFETCH(qint64, anzahl);
    QFETCH(QString, text);
    QCOMPARE(::zweistellig(anzahl), text);
}

// The worked example as the chart hands it over: the submitted exam and its grade class.
void TestFormularlayout::beispiel()
{
    vergleiche(formularTexte(beispielAbgabe(), u"III"_s),
               {
                       {41, 46, u"Mathematik"_s},
                       {140, 46, u"10"_s},
                       {175, 46, u"b"_s},
                       {41, 56, u"KRÜ"_s},
                       {140, 56, u"27"_s},
                       {50, 66, u"12.03.2024"_s},
                       {140, 66, u"2"_s},
                       {140, 76, u"III"_s},
                       {23.5, 90, u" 2"_s},
                       {33.5, 90, u" 5"_s},
                       {43.5, 90, u" 8"_s},
                       {53.5, 90, u" 6"_s},
                       {63.5, 90, u" 3"_s},
                       {73.5, 90, u" 1"_s},
                       {100, 90, u"15.03.2024"_s},
               });
}

void TestFormularlayout::platzhalterFachFehlt()
{
    Abgabe daten = beispielAbgabe();
    daten.fach = u"_______"_s;
    daten.fehlend = 0;
    daten.noten = {0, 12, 100, -3, 0, 9};
    vergleiche(formularTexte(daten, beispielNotenklasse),
               {
                       {140, 46, u"10"_s},
                       {175, 46, u"b"_s},
                       {41, 56, u"KRÜ"_s},
                       {140, 56, u"27"_s},
                       {50, 66, u"12.03.2024"_s},
                       {140, 66, u"0"_s},
                       {140, 76, u"III"_s},
                       {23.5, 90, u" 0"_s},
                       {33.5, 90, u"12"_s},
                       {43.5, 90, u"100"_s},
                       {53.5, 90, u"-3"_s},
                       {63.5, 90, u" 0"_s},
                       {73.5, 90, u" 9"_s},
                       {100, 90, u"15.03.2024"_s},
               });
}

void TestFormularlayout::leeresDatumBleibtLeer()
{
    Abgabe daten = beispielAbgabe();
    daten.datum.clear();
    const QList<TextPlatz> texte = formularTexte(daten, beispielNotenklasse);
    QCOMPARE(texte.size(), 15);
    QCOMPARE(texte.at(5).xMm, 50.0);
    QCOMPARE(texte.at(5).yMm, 66.0);
    QVERIFY(texte.at(5).text.isEmpty());
    QCOMPARE(texte.at(0).text, u"Mathematik"_s);
    QCOMPARE(texte.at(14).text, u"15.03.2024"_s);
}

void TestFormularlayout::zeilentrennerWerdenBlanks()
{
    Abgabe daten = beispielAbgabe();
    daten.fach = u"Mathe\u2028matik"_s;
    daten.stufe = u"10\n"_s;
    daten.kurs = u"b\u2029"_s;
    daten.lk = u"K\r\u0085Ü"_s;
    daten.datum = u"12.03.\u20282024"_s;
    daten.datumFormular = u"\u202E15.03.2024"_s; // a direction mark is no break: it stays
    const QList<TextPlatz> texte = formularTexte(daten, beispielNotenklasse);
    QCOMPARE(texte.at(0).text, u"Mathe matik"_s);
    QCOMPARE(texte.at(1).text, u"10 "_s);
    QCOMPARE(texte.at(2).text, u"b "_s);
    QCOMPARE(texte.at(3).text, u"K  Ü"_s);
    QCOMPARE(texte.at(5).text, u"12.03. 2024"_s);
    QCOMPARE(texte.at(14).text, u"\u202E15.03.2024"_s);
}

QTEST_APPLESS_MAIN(TestFormularlayout)
#include "tst_formularlayout.moc"
