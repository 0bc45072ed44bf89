// SPDX-License-Identifier: GPL-3.0-or-later
#include "balken.h"
#include "dateischreiben.h"
#include "formularlayout.h"
#include "letzteeingaben.h"
#include "pruefung.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Rohwerte)

// The teachers' guide against the program: its table of the form's fifteen text positions is
// the position table of the PDF writer, its messages of the checks are the form's own, and
// every picture it shows is there.
class TestAnleitung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void positionenWieImFormular();
    void meldungenWieImProgramm_data();
    void meldungenWieImProgramm();
    void zuLangWieImProgramm();
    void durchschnittWieImDiagramm();
    void bilderVorhanden();
    void positionenImBild();
    void readmeVerweistZuerstAufDieAnleitung();

private:
    QString quelle;
    QString text;
};

namespace {

QString inhalt(const QString &pfad)
{
    return QString::fromUtf8(lies(pfad));
}

double zahl(QString text)
{
    bool ok = false;
    const double wert = text.replace(u',', u'.').toDouble(&ok);
    return ok ? wert : NAN;
}

} // namespace

void TestAnleitung::initTestCase()
{
    quelle = qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR");
    text = inhalt(quelle + u"/docs/anleitung.md"_s);
    QVERIFY(!text.isEmpty());
}

void TestAnleitung::positionenWieImFormular()
{
    // | Nr. | Text | x page | y page | x paper | y paper |
    static const QRegularExpression zeile(
        uR"(^\| (\d+) \| [^|]+ \| ([\d,]+) \| ([\d,]+) \| ([\d,]+) \| ([\d,]+) \|$)"_s,
        QRegularExpression::MultilineOption);
    const QList<TextPlatz> texte = formularTexte(beispielAbgabe(), beispielNotenklasse);
    QCOMPARE(texte.size(), 15);

    int nummer = 0;
    for (auto treffer = zeile.globalMatch(text); treffer.hasNext();) {
        const QRegularExpressionMatch z = treffer.next();
        QCOMPARE(z.captured(1).toInt(), nummer + 1);
        QVERIFY2(nummer < texte.size(), qPrintable(z.captured(0)));
        const TextPlatz &platz = texte.at(nummer);
        QCOMPARE(zahl(z.captured(2)), platz.xMm);
        QCOMPARE(zahl(z.captured(3)), platz.yMm);
        // The scan lies 15 mm from the page's corner, 210 mm of paper shrunk to 180 mm.
        QCOMPARE(zahl(z.captured(4)), std::round((platz.xMm - 15) * 210 / 180 * 10) / 10);
        QCOMPARE(zahl(z.captured(5)), std::round((platz.yMm - 15) * 210 / 180 * 10) / 10);
        ++nummer;
    }
    QCOMPARE(nummer, 15);
}

void TestAnleitung::meldungenWieImProgramm_data()
{
    QTest::addColumn<Rohwerte>("roh");

    // The worked example as typed; each row spoils it in one way.
    Rohwerte beispiel;
    setzeNoten(beispiel, {u"2"_s, u"5"_s, u"8"_s, u"6"_s, u"3"_s, u"1"_s});
    beispiel[Feld::lk] = u"KRÜ"_s;
    beispiel[Feld::stufe] = u"10"_s;
    beispiel[Feld::kurs] = u"b"_s;
    beispiel[Feld::anzahl] = u"27"_s;
    beispiel[Feld::fehlend] = u"2"_s;
    beispiel[Feld::datum] = u"12.03.2024"_s;
    beispiel[Feld::datumFormular] = u"15.03.2024"_s;
    beispiel.fach = u"Mathematik"_s;

    Rohwerte r = beispiel;
    r[Feld::note1] = u"5,5"_s;
    QTest::newRow("keine ganze Zahl") << r;
    r = beispiel;
    r[Feld::anzahl] = u"1000000000"_s;
    QTest::newRow("Zahl zu groß") << r;
    r = beispiel;
    setzeNoten(r, {});
    QTest::newRow("keine Noten") << r;
    r = beispiel;
    r.fach = u"BITTE DAS FACH AUSWÄHLEN"_s;
    QTest::newRow("kein Fach") << r;
    r = beispiel;
    r[Feld::lk].clear();
    QTest::newRow("keine Lehrkraft") << r;
    r = beispiel;
    r[Feld::stufe].clear();
    QTest::newRow("keine Stufe") << r;
    r = beispiel;
    r[Feld::kurs].clear();
    QTest::newRow("kein Kurs") << r;
    r = beispiel;
    r[Feld::anzahl].clear();
    QTest::newRow("keine SuS-Anzahl") << r;
    r = beispiel;
    r[Feld::anzahl] = u"28"_s;
    QTest::newRow("Summe passt nicht") << r;
}

// Each message of the checks stands in the guide's table exactly as the form shows it.
void TestAnleitung::meldungenWieImProgramm()
{
    QFETCH(Rohwerte, roh);
    const Pruefung pruefung = pruefeEingaben(roh);
    QVERIFY(!pruefung.abgabe);
    QVERIFY2(text.contains(u"| "_s + pruefung.meldung + u" |"_s), qPrintable(pruefung.meldung));
}

// The message for inputs too big for the last-input file stands there too.
void TestAnleitung::zuLangWieImProgramm()
{
    Abgabe a;
    a.lk = QString(letzteEingabenGrenze, u'x');
    const std::optional<QString> meldung =
            zuLangFuerLetzteEingaben(a, alsTextdatei(letzteEingabenText(a)));
    QVERIFY(meldung);
    QVERIFY2(text.contains(u"| "_s + *meldung + u" |"_s), qPrintable(*meldung));
}

// The guide quotes the chart's line of the average for the worked example, with the point the
// chart writes, and says the same number with a comma.
void TestAnleitung::durchschnittWieImDiagramm()
{
    const Anzahlen noten = Beispiel().noten;
    const QString zeile = berechneBalken(berechneMasse(noten, 1.0), noten).beschriftung;
    QVERIFY2(text.contains(u"„"_s + zeile + u"“"_s), qPrintable(zeile));
    QVERIFY(text.contains(u"(„3.24“)"_s));
    QVERIFY(text.contains(u"(„3,24“)"_s));
}

void TestAnleitung::bilderVorhanden()
{
    static const QRegularExpression bild(uR"((?:\]\(|src=")([\w.-]+\.png))"_s);
    QStringList namen;
    for (auto treffer = bild.globalMatch(text); treffer.hasNext();)
        namen << treffer.next().captured(1);
    QVERIFY(namen.contains(u"positionen.png"_s));
    QVERIFY(namen.contains(u"formular.png"_s));
    for (const QString &name : std::as_const(namen))
        QVERIFY2(QFileInfo(quelle + u"/docs/"_s + name).isFile(), qPrintable(name));
}

// The picture marks each point with a red cross; drawn at 6 pixels a millimetre, after a 9 mm
// ruler at the top and the left.
void TestAnleitung::positionenImBild()
{
    const QImage bild(quelle + u"/docs/positionen.png"_s);
    QCOMPARE(bild.size(), QSize((9 + 210 + 5) * 6, (9 + 104) * 6));
    for (const TextPlatz &platz : formularTexte(beispielAbgabe(), beispielNotenklasse)) {
        const QColor farbe = bild.pixelColor(qRound((9 + platz.xMm) * 6), qRound((9 + platz.yMm) * 6));
        QVERIFY2(farbe.red() > 150 && farbe.green() < 90 && farbe.blue() < 90,
                 qPrintable(u"kein Kreuz bei (%1, %2) mm: scripts/assets zeichnet das Bild neu"_s.arg(platz.xMm).arg(platz.yMm)));
    }
}

void TestAnleitung::readmeVerweistZuerstAufDieAnleitung()
{
    const QStringList zeilen = inhalt(quelle + u"/README.md"_s).split(u'\n').mid(0, 5);
    QVERIFY2(zeilen.join(u'\n').contains(u"(docs/anleitung.md)"_s), qPrintable(zeilen.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestAnleitung)
#include "tst_anleitung.moc"
