// SPDX-License-Identifier: GPL-3.0-or-later
#include "bild.h"
#include "notenspiegel.h"
#include "testhilfen.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

namespace {

// The chunks of a PNG file in order: type and data.
QList<std::pair<QByteArray, QByteArray>> stuecke(const QByteArray &png)
{
    QList<std::pair<QByteArray, QByteArray>> liste;
    qsizetype i = 8;
    while (i + 12 <= png.size()) {
        const quint32 laenge = qFromBigEndian<quint32>(png.constData() + i);
        liste.append({png.mid(i + 4, 4), png.mid(i + 8, laenge)});
        i += 12 + laenge;
    }
    return liste;
}

QByteArray mitQt(const QImage &bild)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter(&puffer, "png").write(bild);
    return bytes;
}

QImage zufallsbild(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB888);
    QRandomGenerator zufall(7);
    for (int y = 0; y < hoehe; ++y) {
        uchar *zeile = bild.scanLine(y);
        for (int x = 0; x < breite * 3; ++x)
            zeile[x] = uchar(zufall.bounded(256));
    }
    return bild;
}

// The worked example's chart as the canvas draws it, logo included.
QImage diagrammbild(int fnr)
{
    Beispiel b;
    b.fnr = fnr;
    const std::unique_ptr<Notenspiegel> chart = alsNotenspiegel(b);
    chart->zeigeLogo(QFINDTESTDATA("../../assets/logo.gif"));
    return chart->fenster->grab().toImage();
}

} // namespace

// The libpng encoder of the chart picture gives the pixels Qt's PNG writer gave, in a
// file of the same kind.
class TestPng : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gleichePixel_data();
    void gleichePixel();
    void dateiart();
    void diagrammKaumGroesserAlsMitQt_data();
    void diagrammKaumGroesserAlsMitQt();
    void leeresBild();
};

void TestPng::gleichePixel_data()
{
    QTest::addColumn<QImage>("bild");
    QTest::newRow("Diagramm schwarz") << diagrammbild(0);
    QTest::newRow("Diagramm weiß") << diagrammbild(1);
    QTest::newRow("Rauschen, ungerade Breite") << zufallsbild(1283, 37);
    QTest::newRow("ein Pixel") << zufallsbild(1, 1);
    QImage argb(40, 30, QImage::Format_ARGB32_Premultiplied);
    argb.fill(QColor(10, 200, 30));
    QPainter(&argb).fillRect(5, 5, 10, 10, QColor(250, 0, 128));
    QTest::newRow("ARGB32 wie vom Bildschirm") << argb;
}

void TestPng::gleichePixel()
{
    QFETCH(QImage, bild);
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB888);
    const std::optional<QByteArray> png = alsPng(bild);
    QVERIFY(png);
    const QImage gelesen = QImage::fromData(*png, "png");
    QCOMPARE(gelesen.size(), rgb.size());
    QCOMPARE(gelesen.convertToFormat(QImage::Format_RGB888), rgb);
    const QImage vorher = QImage::fromData(mitQt(rgb), "png");
    QCOMPARE(gelesen.convertToFormat(QImage::Format_RGB888), vorher.convertToFormat(QImage::Format_RGB888));
}

void TestPng::dateiart()
{
    QImage bild = diagrammbild(0).convertToFormat(QImage::Format_RGB888);
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    const QByteArray png = *alsPng(bild);
    const auto liste = stuecke(png);
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    QCOMPARE(liste.first().first, QByteArray("IHDR"));
    const QByteArray kopf = liste.first().second;
    QCOMPARE(qFromBigEndian<quint32>(kopf.constData()), quint32(bild.width()));
    QCOMPARE(qFromBigEndian<quint32>(kopf.constData() + 4), quint32(bild.height()));
    QCOMPARE(int(kopf.at(8)), 8); // bits per channel
    QCOMPARE(int(kopf.at(9)), 2); // RGB
    QCOMPARE(int(kopf.at(12)), 0); // not interlaced

    QStringList arten;
    QByteArray idat;
    for (const auto &[art, daten] : liste) {
        arten << QString::fromLatin1(art);
        if (art == "IDAT")
            idat += daten;
        if (art == "pHYs") {
            QCOMPARE(qFromBigEndian<quint32>(daten.constData()), 3780u);
            QCOMPARE(qFromBigEndian<quint32>(daten.constData() + 4), 3780u);
            QCOMPARE(int(daten.at(8)), 1); // per metre
        }
    }
    arten.removeDuplicates();
    QCOMPARE(arten, QStringList({"IHDR", "pHYs", "IDAT", "IEND"}));

    // Every row is stored without a filter: its first byte is 0.
    const qsizetype zeile = 1 + 3 * qsizetype(bild.width());
    QByteArray mitLaenge(4, '\0');
    qToBigEndian<quint32>(quint32(zeile * bild.height()), mitLaenge.data());
    const QByteArray roh = qUncompress(mitLaenge + idat);
    QCOMPARE(roh.size(), zeile * bild.height());
    for (int y = 0; y < bild.height(); ++y)
        QCOMPARE(int(roh.at(y * zeile)), 0);
}

void TestPng::diagrammKaumGroesserAlsMitQt_data()
{
    QTest::addColumn<int>("fnr");
    QTest::newRow("schwarz") << 0;
    QTest::newRow("weiß") << 1;
}

// The fast zlib level costs bytes, but not many more than Qt's own writer needs.
void TestPng::diagrammKaumGroesserAlsMitQt()
{
    QFETCH(int, fnr);
    const QImage bild = diagrammbild(fnr).convertToFormat(QImage::Format_RGB888);
    const qsizetype eigen = alsPng(bild)->size();
    const qsizetype qt = mitQt(bild).size();
    QVERIFY2(eigen * 4 <= qt * 5, qPrintable(QStringLiteral("%1 B gegen %2 B mit Qt").arg(eigen).arg(qt)));
}

void TestPng::leeresBild()
{
    QVERIFY(!alsPng(QImage()));
}

QTEST_MAIN(TestPng)
#include "tst_png.moc"
