// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularlayout.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// The teachers' guide against the program: its table of the form's fifteen text positions is
// the position table of the PDF writer, and every picture it shows is there.
class TestAnleitung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void positionenWieImFormular();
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
    const QList<TextPlatz> texte = formularTexte(beispielDaten());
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
    for (const TextPlatz &platz : formularTexte(beispielDaten())) {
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
