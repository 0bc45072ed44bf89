// SPDX-License-Identifier: GPL-3.0-or-later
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
const char *erneuern = "Die Datei ist veraltet: scripts/assets zeichnet sie neu";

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

Abgabe irgendwelcheDaten()
{
    Abgabe daten;
    daten.fach = u"Mathematik"_s;
    return daten;
}

struct Abweichung
{
    int groesste = 0;
    double mittlere = 0;
};

// Each 8 × 8 block as one pixel: the mean of its grey levels.
QImage verkleinert(const QImage &bild)
{
    const QImage grau = bild.convertToFormat(QImage::Format_Grayscale8);
    QImage klein(grau.width() / 8, grau.height() / 8, QImage::Format_Grayscale8);
    for (int y = 0; y < klein.height(); ++y) {
        for (int x = 0; x < klein.width(); ++x) {
            int summe = 0;
            for (int j = 0; j < 8; ++j) {
                const uchar *zeile = grau.constScanLine(y * 8 + j) + x * 8;
                for (int i = 0; i < 8; ++i)
                    summe += zeile[i];
            }
            klein.scanLine(y)[x] = uchar((summe + 32) / 64);
        }
    }
    return klein;
}

Abweichung grauAbweichung(const QImage &a, const QImage &b)
{
    Abweichung abweichung;
    qint64 summe = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int d = qAbs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
            abweichung.groesste = qMax(abweichung.groesste, d);
            summe += d;
        }
    }
    abweichung.mittlere = double(summe) / (qint64(a.width()) * a.height());
    return abweichung;
}

int zaehle(const QImage &bild, QRgb farbe)
{
    int anzahl = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x)
            anzahl += qAlpha(bild.pixel(x, y)) != 0 && (bild.pixel(x, y) & 0xffffff) == (farbe & 0xffffff);
    }
    return anzahl;
}

bool istAnzahl(const TextPlatz &platz)
{
    return platz.yMm == 90 && platz.xMm < 80;
}

} // namespace

// Another libjpeg or FreeType encodes and draws the same form a little differently: the
// committed template counts as up to date while it matches a fresh drawing in size and, at an
// eighth of its size where antialiasing and JPEG blocks average out, to a few grey levels.
// A moved line or changed word differs by far more.
void TestVorlagen::formularIstAktuell()
{
    QVERIFY(!formular().isNull());
    QVERIFY2(QFontInfo(QFont(u"Liberation Sans"_s)).family() == u"Liberation Sans"_s,
             "Das Formular wird mit Liberation Sans gezeichnet (Paket fonts-liberation).");
    const QImage neu = formularBild();
    QCOMPARE(formular().size(), neu.size());
    const Abweichung grau = grauAbweichung(verkleinert(formular()), verkleinert(neu));
    QVERIFY2(grau.groesste <= 24 && grau.mittlere <= 0.25,
             qPrintable(u"%1 (größte Abweichung %2, mittlere %3)"_s.arg(QString::fromLatin1(erneuern))
                            .arg(grau.groesste).arg(grau.mittlere)));
}

// The logo likewise: its size, where it is transparent, how much of each of the drawing's
// colours it shows, and every pixel near the fresh drawing's.
void TestVorlagen::logoIstAktuell()
{
    const QImage gespeichert = QImage(asset(u"logo.gif"_s)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!gespeichert.isNull());
    const QImage neu = logoBild().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(gespeichert.size(), QSize(64, 64));
    QCOMPARE(neu.size(), gespeichert.size());
    int andersDurchsichtig = 0;
    int weitWeg = 0;
    for (int y = 0; y < neu.height(); ++y) {
        for (int x = 0; x < neu.width(); ++x) {
            const QRgb a = gespeichert.pixel(x, y);
            const QRgb b = neu.pixel(x, y);
            if ((qAlpha(a) == 0) != (qAlpha(b) == 0))
                ++andersDurchsichtig;
            else if (qAlpha(a) != 0
                     && qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))), qAbs(qBlue(a) - qBlue(b))) > 32)
                ++weitWeg;
        }
    }
    QVERIFY2(andersDurchsichtig <= 4 && weitWeg <= 4,
             qPrintable(u"%1 (%2 Pixel anders durchsichtig, %3 in anderer Farbe)"_s.arg(QString::fromLatin1(erneuern))
                            .arg(andersDurchsichtig).arg(weitWeg)));
    // The drawing's flat colours: tile, three slices, bars.
    const QRgb farben[] = {qRgb(0x24, 0x47, 0x6b), qRgb(0xf2, 0xc2, 0x30), qRgb(0x7f, 0xd3, 0xe6),
                           qRgb(0xef, 0x6f, 0x5e), qRgb(0xf5, 0xf3, 0xec)};
    for (const QRgb farbe : farben) {
        const int dort = zaehle(gespeichert, farbe);
        const int hier = zaehle(neu, farbe);
        QVERIFY2(hier > 50 && qAbs(dort - hier) <= hier / 10,
                 qPrintable(u"%1: Farbe %2 in %3 statt %4 Pixeln"_s.arg(QString::fromLatin1(erneuern))
                                .arg(QColor(farbe).name()).arg(dort).arg(hier)));
    }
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
    for (const TextPlatz &platz : formularTexte(irgendwelcheDaten(), u"III"_s)) {
        const double breite = istAnzahl(platz) ? 7 : 12;
        const QRect feld = mmRechteck(platz.xMm, platz.yMm - 3.4, platz.xMm + breite, platz.yMm - 0.3);
        QVERIFY2(dunkelstes(formular(), feld) > 200,
                 qPrintable(u"Wert bei (%1, %2) mm"_s.arg(platz.xMm).arg(platz.yMm)));
    }
}

void TestVorlagen::linienUnterDenWerten()
{
    for (const TextPlatz &platz : formularTexte(irgendwelcheDaten(), u"III"_s)) {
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
    for (const TextPlatz &platz : formularTexte(irgendwelcheDaten(), u"III"_s)) {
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
