// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateilesen.h"
#include "formular.h"
#include "vorlage.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "jpegvarianten.h"
#include "sonderdateien.h"
#include "testhilfen.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>


using namespace Qt::StringLiterals;

// The checked read of the program's input files and the template check with libjpeg.
class TestVorlage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void leseDatei_data();
    void leseDatei();
    void leseDateiWaehrendEinSchreiberSieAendert();
    void pruefeVorlage_data();
    void pruefeVorlage();
    void nachDerEndmarke_data();
    void nachDerEndmarke();
    void querverweiseImPdf_data();
    void querverweiseImPdf();
    void gemerktDannGeaendert();
    void progressivZuGross_data();
    void progressivZuGross();
};

void TestVorlage::init()
{
    wacheAn(20);
}

void TestVorlage::cleanup()
{
    wacheAus();
}

void TestVorlage::leseDatei_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("laenge");

    const int gelesen = int(GelesenDatei::Status::Gelesen);
    const int fehlt = int(GelesenDatei::Status::Fehlt);
    const int unlesbar = int(GelesenDatei::Status::Unlesbar);
    QTest::newRow("fehlt") << u""_s << fehlt << 0LL;
    QTest::newRow("leer") << u"bytes:0"_s << gelesen << 0LL;
    QTest::newRow("genau an der Grenze") << u"bytes:4096"_s << gelesen << 4096LL;
    QTest::newRow("ein Byte zu groß") << u"bytes:4097"_s << unlesbar << 0LL;
    QTest::newRow("FIFO") << u"fifo"_s << unlesbar << 0LL;
    QTest::newRow("Link auf /dev/zero") << u"dev-zero"_s << unlesbar << 0LL;
    QTest::newRow("Verzeichnis") << u"ordner"_s << unlesbar << 0LL;
    QTest::newRow("Socket") << u"socket"_s << unlesbar << 0LL;
    QTest::newRow("hängender Link") << u"haengend"_s << unlesbar << 0LL;
    QTest::newRow("2 GB dünn") << u"duenn:2147483648"_s << unlesbar << 0LL;
}

void TestVorlage::leseDatei()
{
    QFETCH(QString, art);
    QFETCH(int, status);
    QFETCH(qint64, laenge);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"datei"_s);
    legeAn(pfad, art);

    QElapsedTimer uhr;
    uhr.start();
    const GelesenDatei datei = ::leseDatei(pfad, 4096);
    QVERIFY2(uhr.elapsed() < 1000, qPrintable(QString::number(uhr.elapsed())));
    QCOMPARE(int(datei.status), status);
    QCOMPARE(datei.bytes.size(), laenge);
    if (status == int(GelesenDatei::Status::Gelesen))
        QCOMPARE(datei.bytes, QByteArray(laenge, 'x'));
}

// Another program rewrites the template in place while the save reads it, pausing in the
// middle of the file as a writer does when the system gives its time to others: what is read
// is one state of the file, never the top of one and the bottom of the other.
void TestVorlage::leseDateiWaehrendEinSchreiberSieAendert()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"Formular.jpg"_s);
    constexpr qsizetype groesse = 2 * 1024 * 1024;
    QVERIFY(schreibe(pfad, QByteArray(groesse, 'a')));

    std::atomic<bool> weiter{true};
    std::thread schreiber([&] {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return;
        const QByteArray stueck[2] = {QByteArray(64 * 1024, 'a'), QByteArray(64 * 1024, 'b')};
        for (int fassung = 1; weiter; fassung ^= 1) {
            for (qsizetype stelle = 0; stelle < groesse; stelle += stueck[0].size()) {
                if (stelle == groesse / 2)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                if (!datei.seek(stelle) || datei.write(stueck[fassung]) != stueck[0].size())
                    return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    });

    int gemischt = 0, gelesen = 0;
    for (int lauf = 0; lauf < 60; ++lauf) {
        const GelesenDatei datei = ::leseDatei(pfad, 4 * groesse);
        if (!datei.gelesen())
            continue;
        ++gelesen;
        if (datei.bytes.size() != groesse || datei.bytes.count(datei.bytes.at(0)) != groesse)
            ++gemischt;
    }
    weiter = false;
    schreiber.join();
    QCOMPARE(gemischt, 0);
    qInfo("%d von 60 gelesen, die übrigen abgelehnt", gelesen);

    // Once the writer is done the file is read as it is.
    const GelesenDatei danach = ::leseDatei(pfad, 4 * groesse);
    QVERIFY(danach.gelesen());
    QCOMPARE(danach.bytes.count(danach.bytes.at(0)), groesse);
}

void TestVorlage::pruefeVorlage_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<bool>("angenommen");
    QTest::addColumn<QSize>("pixel");
    QTest::addColumn<bool>("unveraendert");
    QTest::addColumn<QPointF>("rotBei"); // where the red quarter lies in the embedded picture
    QTest::addColumn<int>("orientierung");
    QTest::addColumn<bool>("cmykInvertiert");

    const QByteArray eigenes = lies(qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR") + u"/assets/Formular.jpg"_s);
    const QByteArray rgb = probeJpeg(124, 175, JpegArt::Rgb);
    const QByteArray progressiv = probeJpeg(124, 175, JpegArt::Rgb, true);
    const QSize hoch(124, 175);
    const QPointF obenLinks(0.25, 0.25);

    QTest::newRow("eigenes Formular") << eigenes << true << QSize(1240, 1754) << true << QPointF() << 1 << false;
    QTest::newRow("RGB") << rgb << true << hoch << true << obenLinks << 1 << false;
    QTest::newRow("progressiv") << progressiv << true << hoch << true << obenLinks << 1 << false;
    QTest::newRow("grau") << probeJpeg(124, 175, JpegArt::Grau) << true << hoch << true << QPointF() << 1 << false;
    QTest::newRow("CMYK ohne Adobe-Marke") << probeJpeg(124, 175, JpegArt::Cmyk) << true << hoch << true << QPointF()
                                           << 1 << false;
    QTest::newRow("CMYK Adobe-invertiert") << probeJpeg(124, 175, JpegArt::CmykAdobe) << true << hoch << true
                                           << QPointF() << 1 << true;
    QTest::newRow("EXIF 1 bleibt") << mitExifOrientierung(rgb, 1) << true << hoch << true << obenLinks
                                   << 1 << false;
    QTest::newRow("EXIF 2 gespiegelt") << mitExifOrientierung(rgb, 2) << true << hoch << true << obenLinks
                                   << 2 << false;
    QTest::newRow("EXIF 3 180°") << mitExifOrientierung(rgb, 3) << true << hoch << true << obenLinks
                                   << 3 << false;
    QTest::newRow("EXIF 4 gestürzt") << mitExifOrientierung(rgb, 4) << true << hoch << true << obenLinks
                                   << 4 << false;
    QTest::newRow("EXIF 5") << mitExifOrientierung(rgb, 5) << true << hoch << true << obenLinks
                                   << 5 << false;
    QTest::newRow("EXIF 6 90° rechts") << mitExifOrientierung(rgb, 6) << true << hoch << true << obenLinks
                                   << 6 << false;
    QTest::newRow("EXIF 7") << mitExifOrientierung(rgb, 7) << true << hoch << true << obenLinks
                                   << 7 << false;
    QTest::newRow("EXIF 8 90° links") << mitExifOrientierung(rgb, 8) << true << hoch << true << obenLinks
                                   << 8 << false;
    // What libjpeg and every PDF reader's decoder pass over goes in as it is.
    QTest::newRow("Füllbytes vor den Marken") << mitFuellbytes(rgb) << true << hoch << true << obenLinks << 1 << false;
    QTest::newRow("alleinstehende Marke vor den Tabellen") << mitAlleinstehenderMarke(rgb) << true << hoch << true
                                                          << obenLinks << 1 << false;
    QTest::newRow("100 × 100") << probeJpeg(100, 100, JpegArt::Rgb) << true << QSize(100, 100) << true << QPointF() << 1 << false;
    QTest::newRow("600 dpi A4 CMYK") << probeJpeg(4960, 7016, JpegArt::CmykAdobe) << true << QSize(4960, 7016)
                                     << true << QPointF() << 1 << true;
    QTest::newRow("600 dpi A4 EXIF-gedreht") << mitExifOrientierung(probeJpeg(4960, 7016, JpegArt::Rgb), 6) << true
                                             << QSize(4960, 7016) << true << QPointF() << 6 << false;

    QTest::newRow("694 Scans") << probeJpeg(124, 175, JpegArt::Grau, true, 11) << true << hoch << true << QPointF() << 1 << false;
    QTest::newRow("2080 Scans") << probeJpeg(124, 175, JpegArt::Rgb, true, 11) << false << QSize() << false
                                << QPointF() << 1 << false;
    QTest::newRow("ein Scan je Farbe") << probeJpeg(124, 175, JpegArt::Rgb, false, -1) << true << hoch << true
                                       << obenLinks << 1 << false;
    QTest::newRow("ein Scan je Farbe, nach dem ersten zu Ende")
            << ersterScanMitEnde(probeJpeg(124, 175, JpegArt::Rgb, false, -1)) << false << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("99 breit") << probeJpeg(99, 140, JpegArt::Rgb) << false << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("99 hoch") << probeJpeg(140, 99, JpegArt::Rgb) << false << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("Kopf 60000 × 60000") << mitKopfgroesse(eigenes, 60000, 60000) << false << QSize() << false
                                        << QPointF() << 1 << false;
    QTest::newRow("Kopf 20001 breit") << mitKopfgroesse(eigenes, 20001, 1754) << false << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("halb mit Endmarke") << halbMitEnde(eigenes) << false << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("halb ohne Endmarke") << eigenes.left(eigenes.size() / 2) << false << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("Zufall im Scan") << zufallImScan(eigenes) << false << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("progressiv halb mit Endmarke") << halbMitEnde(progressiv) << false << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("progressiv nach 2 Scans zu Ende") << progressivNachScans(progressiv, 2) << false << QSize()
                                                     << false << QPointF() << 1 << false;
    QTest::newRow("CMYK halb mit Endmarke") << halbMitEnde(probeJpeg(124, 175, JpegArt::CmykAdobe)) << false
                                            << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("EXIF-gedreht mit Zufall") << zufallImScan(mitExifOrientierung(rgb, 6), 64) << false << QSize()
                                             << false << QPointF() << 1 << false;
    QTest::newRow("nur der Kopf") << eigenes.left(scanBeginn(eigenes)) << false << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("leer") << QByteArray() << false << QSize() << false << QPointF() << 1 << false;
    QTest::newRow("Text") << "kein Bild"_ba << false << QSize() << false << QPointF() << 1 << false;
}

void TestVorlage::pruefeVorlage()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(bool, angenommen);
    QFETCH(QSize, pixel);
    QFETCH(bool, unveraendert);
    QFETCH(QPointF, rotBei);
    QFETCH(int, orientierung);
    QFETCH(bool, cmykInvertiert);

    const std::optional<Vorlage> vorlage = ::pruefeVorlage(jpeg);
    QCOMPARE(vorlage.has_value(), angenommen);
    if (!vorlage)
        return;
    QCOMPARE(vorlage->pixel, pixel);
    QCOMPARE(vorlage->unveraendert, unveraendert);
    QCOMPARE(vorlage->jpeg == jpeg, unveraendert);
    QCOMPARE(vorlage->orientierung, orientierung);
    QCOMPARE(vorlage->cmykInvertiert, cmykInvertiert);
    // What is embedded passes the check itself, unchanged.
    const std::optional<Vorlage> nochmal = ::pruefeVorlage(vorlage->jpeg);
    QVERIFY(nochmal && nochmal->unveraendert && nochmal->pixel == pixel);
    if (!rotBei.isNull()) {
        const QImage bild = QImage::fromData(vorlage->jpeg);
        QCOMPARE(bild.size(), pixel);
        const QColor rot = bild.pixelColor(int(rotBei.x() * pixel.width()), int(rotBei.y() * pixel.height()));
        QVERIFY2(rot.red() > 180 && rot.green() < 80 && rot.blue() < 80, qPrintable(rot.name()));
        const QColor grau = bild.pixelColor(int((1 - rotBei.x()) * pixel.width()), int((1 - rotBei.y()) * pixel.height()));
        QVERIFY2(qAbs(grau.red() - 230) < 12 && qAbs(grau.blue() - 230) < 12, qPrintable(grau.name()));
    }
}

void TestVorlage::nachDerEndmarke_data()
{
    QTest::addColumn<QByteArray>("bild");
    QTest::addColumn<QByteArray>("eingebettet");

    const QByteArray rgb = probeJpeg(124, 175, JpegArt::Rgb);
    // What a phone's motion photo carries after the picture: an MP4 box, then its video.
    QByteArray video = QByteArray::fromHex("00000018") + "ftypmp42" + QByteArray(8, '\0');
    video += QByteArray(2 * 1024 * 1024, '\x5a');
    QTest::newRow("Bewegtfoto") << rgb + video << rgb;
    QTest::newRow("ein Byte danach") << rgb + "x"_ba << rgb;
    QTest::newRow("Füllbytes vor den Marken und ein Video") << mitFuellbytes(rgb) + video
                                                             << mitFuellbytes(rgb);
    QTest::newRow("progressiv mit Video") << probeJpeg(124, 175, JpegArt::Rgb, true) + video
                                          << probeJpeg(124, 175, JpegArt::Rgb, true);
}

// The picture is embedded up to its end marker and not a byte further.
void TestVorlage::nachDerEndmarke()
{
    QFETCH(QByteArray, bild);
    QFETCH(QByteArray, eingebettet);
    const std::optional<Vorlage> vorlage = ::pruefeVorlage(bild);
    QVERIFY(vorlage);
    QVERIFY(!vorlage->unveraendert);
    QCOMPARE(vorlage->jpeg.size(), eingebettet.size());
    QCOMPARE(vorlage->jpeg, eingebettet);
    QVERIFY(vorlage->jpeg.endsWith("\xff\xd9"));
    const std::optional<Vorlage> gemerkt = pruefeVorlageGemerkt(bild);
    QVERIFY(gemerkt);
    QCOMPARE(gemerkt->jpeg, eingebettet);
}

void TestVorlage::querverweiseImPdf_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::newRow("eigenes Formular")
        << lies(qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR") + u"/assets/Formular.jpg"_s);
    QTest::newRow("CMYK") << probeJpeg(124, 175, JpegArt::CmykAdobe);
    QTest::newRow("Füllbytes vor den Marken") << mitFuellbytes(probeJpeg(124, 175, JpegArt::Rgb));
    QTest::newRow("alleinstehende Marke vor den Tabellen") << mitAlleinstehenderMarke(probeJpeg(124, 175, JpegArt::Rgb));
    QTest::newRow("2000 × 2829 grau") << probeJpeg(2000, 2829, JpegArt::Grau);
}

// The template goes into the PDF between the objects written around it: every cross-reference
// offset must point at its object, and the stream's length at the template's size.
void TestVorlage::querverweiseImPdf()
{
    QFETCH(QByteArray, jpeg);
    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), jpeg));
    const SpeicherErgebnis ergebnis = schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path());
    QVERIFY2(ergebnis.ok, qPrintable(ergebnis.meldung));
    const QByteArray pdf = lies(ordner.filePath(ergebnis.datei));
    const QByteArray eingebettet = ::pruefeVorlage(jpeg)->jpeg;
    // The same exam over the same template gives the same bytes, written or in memory.
    QCOMPARE(formularPdf(beispielAbgabe(), beispielNotenklasse, jpeg), std::optional<QByteArray>(pdf));

    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    const QRegularExpression start(u"startxref\\n(\\d+)\\n%%EOF\\n$"_s);
    const QRegularExpressionMatch treffer = start.match(QString::fromLatin1(pdf.right(40)));
    QVERIFY(treffer.hasMatch());
    QCOMPARE(treffer.captured(1).toLongLong(), xref);

    const QList<QByteArray> kopf = pdf.mid(xref, 40).split('\n');
    const int anzahl = kopf.at(1).split(' ').at(1).toInt();
    QVERIFY(anzahl > 5);
    const qsizetype eintraege = xref + kopf.at(0).size() + kopf.at(1).size() + 2;
    for (int n = 1; n < anzahl; ++n) {
        const QByteArray eintrag = pdf.mid(eintraege + 20 * n, 20);
        QCOMPARE(eintrag.right(3), " n\r\n"_ba.right(3));
        const qsizetype stelle = eintrag.left(10).toLongLong();
        QCOMPARE(pdf.mid(stelle, QByteArray::number(n).size() + 6), QByteArray::number(n) + " 0 obj");
    }

    const qsizetype strom = pdf.indexOf(eingebettet);
    QVERIFY(strom > 0);
    QCOMPARE(pdf.mid(strom - 8, 8), "stream\r\n"_ba);
    QCOMPARE(pdf.mid(strom + eingebettet.size(), 10), "\nendstream"_ba);
    const QRegularExpression laenge(u"/Length (\\d+) 0 R"_s);
    const qsizetype dict = pdf.lastIndexOf(" 0 obj", strom);
    const QRegularExpressionMatch verweis = laenge.match(QString::fromLatin1(pdf.mid(dict, strom - dict)));
    QVERIFY(verweis.hasMatch());
    const QByteArray objekt = "\n" + verweis.captured(1).toLatin1() + " 0 obj\n";
    const qsizetype wert = pdf.indexOf(objekt, strom) + objekt.size();
    QCOMPARE(pdf.mid(wert, pdf.indexOf('\n', wert) - wert), QByteArray::number(eingebettet.size()));
}

// Remembering the last accepted template only spares work: one changed after a save is
// checked anew at the next, also when its size stayed the same.
void TestVorlage::gemerktDannGeaendert()
{
    QTemporaryDir ordner;
    const QString vorlage = ordner.filePath(u"Formular.jpg"_s);
    const QByteArray gut = probeJpeg(1240, 1754, JpegArt::Rgb);
    QVERIFY(schreibe(vorlage, gut));
    QVERIFY(schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path()).ok);

    QVERIFY(schreibe(vorlage, halbMitEnde(gut)));
    QVERIFY(!schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path()).ok);
    QVERIFY(schreibe(vorlage, gut));
    QVERIFY(schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path()).ok);
    QCOMPARE(zufallImScan(gut).size(), gut.size());
    QVERIFY(schreibe(vorlage, zufallImScan(gut)));
    QVERIFY(!schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path()).ok);
    QVERIFY(schreibe(vorlage, gut));
    QVERIFY(schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path()).ok);
    const QByteArray pdf = lies(ordner.filePath(beispielPdf));
    QVERIFY(pdf.contains(gut));
}

// A progressive colour scan whose coefficients would not fit is refused from its header, before
// anything is decoded, with a message that says what to do.
void TestVorlage::progressivZuGross_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    const QByteArray progressiv = probeJpeg(124, 175, JpegArt::Rgb, true);
    QTest::newRow("18000 × 18000 farbig") << mitKopfgroesse(progressiv, 18000, 18000);
    QTest::newRow("20000 × 20000 farbig") << mitKopfgroesse(progressiv, 20000, 20000);
    QTest::newRow("9500 × 20000, volle Farbauflösung")
            << mitKopfgroesse(probeJpeg(124, 175, JpegArt::CmykAdobe, true), 9500, 20000);
}

void TestVorlage::progressivZuGross()
{
    QFETCH(QByteArray, jpeg);
    Ablehnung grund = Ablehnung::keinJpeg;
    QVERIFY(!::pruefeVorlage(jpeg, &grund));
    QCOMPARE(grund, Ablehnung::progressivZuGross);

    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), jpeg));
    const SpeicherErgebnis ergebnis = schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path());
    QVERIFY(!ergebnis.ok);
    QVERIFY2(ergebnis.meldung.contains(u"als normales, nicht progressives JPEG speichern"_s), qPrintable(ergebnis.meldung));
    QVERIFY(!QFile::exists(ordner.filePath(beispielPdf)));
}

QTEST_MAIN(TestVorlage)
#include "tst_vorlage.moc"
