#include "formularlayout.h"
#include "gif.h"
#include "vorlagen.h"

#include <QFile>
#include <QFontInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>
#include "testhilfen.h"

using namespace Qt::StringLiterals;

// The committed template and logo: up to date with their drawing, and fit for the PDF.
class TestVorlagen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formularIstAktuell();
    void logoIstAktuell();
    void formularIstBaselineRgbA4();
    void werteStehenAufLeeremPapier();
    void linienUnterDenWerten();
    void zaehlkaestchenUmDieAnzahlen();
    void gifRundreise_data();
    void gifRundreise();
};

namespace {

constexpr double pixelJeMm = 1240.0 / 180.0;
const char *erneuern = "Die Datei ist veraltet: cmake --build <build> --target assets_erneuern";

QString asset(const QString &name)
{
    return qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR") + u"/assets/"_s + name;
}

const QImage &formular()
{
    static const QImage bild = QImage(asset(u"Formular.jpg"_s)).convertToFormat(QImage::Format_RGB32);
    return bild;
}

// Page millimetres as pixels of the template placed at (15, 15) mm, 180 mm wide.
QPoint bildpunkt(double xMm, double yMm)
{
    return {qRound((xMm - 15) * pixelJeMm), qRound((yMm - 15) * pixelJeMm)};
}

int dunkelstes(const QImage &bild, const QRect &bereich)
{
    int wert = 255;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y) {
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            wert = qMin(wert, qGray(bild.pixel(x, y)));
    }
    return wert;
}

QRect mmRechteck(double linksMm, double obenMm, double rechtsMm, double untenMm)
{
    return QRect(bildpunkt(linksMm, obenMm), bildpunkt(rechtsMm, untenMm));
}

FormularDaten irgendwelcheDaten()
{
    FormularDaten daten;
    daten.fach = u"Mathematik"_s;
    return daten;
}

bool istAnzahl(const TextPlatz &platz)
{
    return platz.yMm == 90 && platz.xMm < 80;
}

} // namespace

void TestVorlagen::formularIstAktuell()
{
    QVERIFY(!formular().isNull());
    QVERIFY2(QFontInfo(QFont(u"Liberation Sans"_s)).family() == u"Liberation Sans"_s,
             "Das Formular wird mit Liberation Sans gezeichnet (Paket fonts-liberation).");
    const QImage neu = QImage::fromData(alsJpeg(formularBild())).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(neu == formular(), erneuern);
}

void TestVorlagen::logoIstAktuell()
{
    const QImage gespeichert = QImage(asset(u"logo.gif"_s)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!gespeichert.isNull());
    QVERIFY2(lies(asset(u"logo.gif"_s)) == alsGif(logoBild()), erneuern);
    QVERIFY(gespeichert.width() < 100 && gespeichert.height() < 100);
}

void TestVorlagen::formularIstBaselineRgbA4()
{
    const QByteArray jpeg = lies(asset(u"Formular.jpg"_s));
    QImageReader leser(asset(u"Formular.jpg"_s));
    QCOMPARE(leser.format(), "jpeg"_ba);
    QCOMPARE(leser.size(), QSize(1240, 1754));
    // Walk the markers to the frame header: SOF0 is baseline; its component count follows.
    qsizetype i = 2;
    while (i + 9 < jpeg.size() && quint8(jpeg[i + 1]) != 0xC0) {
        const quint8 marke = quint8(jpeg[i + 1]);
        QVERIFY2(quint8(jpeg[i]) == 0xFF && marke != 0xDA && !(marke >= 0xC1 && marke <= 0xCF && marke != 0xC4),
                 "kein Baseline-JPEG");
        i += 2 + (quint8(jpeg[i + 2]) << 8 | quint8(jpeg[i + 3]));
    }
    QVERIFY(i + 9 < jpeg.size());
    QCOMPARE(int(quint8(jpeg[i + 9])), 3);
}

void TestVorlagen::werteStehenAufLeeremPapier()
{
    // Where a value is written (12 pt digits and capitals rise 3 mm), the paper is blank.
    for (const TextPlatz &platz : formularTexte(irgendwelcheDaten())) {
        const double breite = istAnzahl(platz) ? 7 : 12;
        const QRect feld = mmRechteck(platz.xMm, platz.yMm - 3.4, platz.xMm + breite, platz.yMm - 0.3);
        QVERIFY2(dunkelstes(formular(), feld) > 200,
                 qPrintable(u"Wert bei (%1, %2) mm"_s.arg(platz.xMm).arg(platz.yMm)));
    }
}

void TestVorlagen::linienUnterDenWerten()
{
    for (const TextPlatz &platz : formularTexte(irgendwelcheDaten())) {
        if (istAnzahl(platz))
            continue;
        for (double x = platz.xMm + 0.5; x < platz.xMm + 15; x += 2) {
            const QRect darunter = mmRechteck(x, platz.yMm + 0.3, x + 0.2, platz.yMm + 1.8);
            QVERIFY2(dunkelstes(formular(), darunter) < 100,
                     qPrintable(u"Linie unter (%1, %2) mm bei x = %3 mm"_s.arg(platz.xMm).arg(platz.yMm).arg(x)));
        }
    }
}

void TestVorlagen::zaehlkaestchenUmDieAnzahlen()
{
    for (const TextPlatz &platz : formularTexte(irgendwelcheDaten())) {
        if (!istAnzahl(platz))
            continue;
        const QRect links = mmRechteck(platz.xMm - 2.4, platz.yMm - 2, platz.xMm - 1.6, platz.yMm - 1.8);
        const QRect rechts = mmRechteck(platz.xMm + 7.6, platz.yMm - 2, platz.xMm + 8.4, platz.yMm - 1.8);
        const QRect unten = mmRechteck(platz.xMm + 2, platz.yMm + 2.6, platz.xMm + 2.2, platz.yMm + 3.4);
        QVERIFY2(dunkelstes(formular(), links) < 100 && dunkelstes(formular(), rechts) < 100
                         && dunkelstes(formular(), unten) < 100,
                 qPrintable(u"Kästchen um x = %1 mm"_s.arg(platz.xMm)));
    }
}

void TestVorlagen::gifRundreise_data()
{
    QTest::addColumn<QImage>("bild");

    QTest::newRow("Logo") << logoBild();

    QImage rauschen(300, 200, QImage::Format_Indexed8);
    QList<QRgb> farben;
    for (int i = 0; i < 256; ++i)
        farben.append(qRgb(i, 255 - i, (i * 7) % 256));
    rauschen.setColorTable(farben);
    QRandomGenerator zufall(4711);
    for (int y = 0; y < rauschen.height(); ++y) {
        for (int x = 0; x < rauschen.width(); ++x)
            rauschen.scanLine(y)[x] = uchar(zufall.bounded(256));
    }
    QTest::newRow("256 Farben, Tabelle läuft mehrmals voll") << rauschen;

    QImage einfarbig(500, 400, QImage::Format_Indexed8);
    einfarbig.setColorTable({qRgb(250, 248, 240)});
    einfarbig.fill(0);
    QTest::newRow("eine Farbe, lange Folgen") << einfarbig;

    QImage dreifarbig(7, 3, QImage::Format_Indexed8);
    dreifarbig.setColorTable({qRgb(255, 0, 0), qRgba(0, 0, 0, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 7; ++x)
            dreifarbig.scanLine(y)[x] = uchar((x + y) % 3);
    }
    QTest::newRow("drei Farben mit Transparenz") << dreifarbig;
}

void TestVorlagen::gifRundreise()
{
    QFETCH(QImage, bild);
    const QByteArray gif = alsGif(bild);
    QVERIFY(gif.startsWith("GIF89a"));
    const QImage gelesen = QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(gelesen.size(), bild.size());
    const QImage erwartet = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb a = gelesen.pixel(x, y);
            const QRgb b = erwartet.pixel(x, y);
            const bool gleich = qAlpha(b) == 0 ? qAlpha(a) == 0 : a == b;
            QVERIFY2(gleich, qPrintable(u"Pixel (%1, %2)"_s.arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestVorlagen)
#include "tst_vorlagen.moc"
