// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateinamen.h"
#include "formularlayout.h"
#include "formular.h"
#include "formularlayout.h"
#include "jpegvarianten.h"

#include <QBitArray>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "jpegtest.h"
#include "testhilfen.h"

#include <QTest>

#include <optional>


using namespace Qt::StringLiterals;

// The PDF as poppler reads it back, and every way its writing can fail.
class TestFormular : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nurHelveticaNichtEingebettet();
    void vorlage_data();
    void vorlage();
    void texteAnIhrenPlaetzen_data();
    void texteAnIhrenPlaetzen();
    void platzhalterFach();
    void texteFreiVonBeschriftungen();
    void zeichenAusserhalbDesZeichensatzes_data();
    void zeichenAusserhalbDesZeichensatzes();
    void unbrauchbareVorlage_data();
    void unbrauchbareVorlage();
    void vorlageLaesstSichNichtLesen();
    void zweiterAufrufErsetzt();
    void ordnerStattDatei();
    void zuLangerName();
    void fehlerBeimAufbauLaesstDateiStehen_data();
    void fehlerBeimAufbauLaesstDateiStehen();
    void schreibgeschuetzterOrdner();
    void probeseite();
};

namespace {

const QString pdfName = u"Formular_Mathematik_10_b.pdf"_s;
const QByteArray vorlageFehlt = "Das Formular konnte nicht erstellt werden: „Formular.jpg“ fehlt oder ist kein "
                                "lesbares JPEG-Bild.";
constexpr double punktJeMm = 72.0 / 25.4;
constexpr double helveticaUnterlaenge = 0.207 * 12;
constexpr double leerzeichenBreite = 0.278 * 12;

// An A4-shaped picture whose top-left quarter is red and the rest light grey.
QImage probebild(int breite = 124, int hoehe = 175)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(QColor(230, 230, 230));
    QPainter(&bild).fillRect(0, 0, breite / 2, hoehe / 2, QColor(220, 30, 30));
    return bild;
}

std::optional<QString> poppler(const QString &programm, const QStringList &argumente)
{
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(30000) || prozess.exitStatus() != QProcess::NormalExit
        || prozess.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

// One word of pdftotext -bbox, in points from the top-left.
struct Wort
{
    double xMin;
    double yMax;
    QString text;
};

QList<Wort> woerter(const QString &pdf)
{
    static const QRegularExpression muster(
            uR"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<Wort> liste;
    const QString html = poppler(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}).value_or(QString());
    for (const QRegularExpressionMatch &treffer : muster.globalMatch(html)) {
        liste.append({treffer.captured(1).toDouble(), treffer.captured(2).toDouble(),
                      treffer.captured(3).replace(u"&amp;"_s, u"&"_s)});
    }
    return liste;
}

QStringList bildZeilen(const QString &pdf)
{
    QStringList zeilen = poppler(u"pdfimages"_s, {u"-list"_s, pdf}).value_or(QString()).split(u'\n', Qt::SkipEmptyParts);
    return zeilen.mid(2);
}

QStringList dateien(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

void TestFormular::nurHelveticaNichtEingebettet()
{
    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), alsJpeg(probebild())));
    QVERIFY(schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path()).ok);

    const QStringList zeilen = poppler(u"pdffonts"_s, {ordner.filePath(pdfName)}).value_or(QString()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), 3);
    const QStringList spalten = zeilen.at(2).split(QRegularExpression(u"\\s{2,}"_s));
    QCOMPARE(spalten.value(0), u"Helvetica"_s);
    QCOMPARE(spalten.value(1), u"Type 1"_s);
    QCOMPARE(spalten.value(2), u"WinAnsi"_s);
    QCOMPARE(spalten.value(3), u"no"_s);
}

void TestFormular::vorlage_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<QString>("farbraum");
    QTest::addColumn<bool>("unveraendert");
    QTest::addColumn<QPointF>("rotBei"); // where the red quarter shows on the page, in the placed picture
    QTest::addColumn<bool>("quer");      // upright on the page it is wider than high

    const QByteArray rgb = alsJpeg(probebild());
    const QSize hoch(124, 175);
    const QPointF obenLinks(0.25, 0.25);
    QTest::newRow("RGB Byte für Byte") << rgb << hoch << u"rgb"_s << true << obenLinks << false;
    QTest::newRow("progressiv Byte für Byte") << alsJpeg(probebild(), true) << hoch << u"rgb"_s << true << obenLinks << false;
    QTest::newRow("Graustufen Byte für Byte")
            << alsJpeg(probebild().convertToFormat(QImage::Format_Grayscale8)) << hoch << u"gray"_s << true << QPointF() << false;
    // The stored picture's red quarter is top left; upright on the page it is where the
    // orientation turns it.
    const QPointF aufrecht[] = {obenLinks, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75},
                                obenLinks, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}};
    for (int orientierung = 1; orientierung <= 8; ++orientierung)
        QTest::addRow("EXIF %d Byte für Byte, aufrecht gezeigt", orientierung)
                << mitExifOrientierung(rgb, orientierung) << hoch << u"rgb"_s << true << aufrecht[orientierung - 1]
                << (orientierung >= 5);
    // What the JPEG standard lets stand before a marker, which a reader's decoder passes over.
    QTest::newRow("Füllbytes Byte für Byte") << mitFuellbytes(rgb) << hoch << u"rgb"_s << true << obenLinks << false;
    QTest::newRow("alleinstehende Marke Byte für Byte")
            << mitAlleinstehenderMarke(rgb) << hoch << u"rgb"_s << true << obenLinks << false;
    QTest::newRow("CMYK ohne Adobe-Marke Byte für Byte")
            << probeJpeg(124, 175, JpegArt::Cmyk) << hoch << u"cmyk"_s << true << obenLinks << false;
    QTest::newRow("CMYK Adobe-invertiert Byte für Byte")
            << probeJpeg(124, 175, JpegArt::CmykAdobe) << hoch << u"cmyk"_s << true << obenLinks << false;
    // One red in CMYK with an Adobe marker, 120 × 170 pixels, made once with ImageMagick.
    QTest::newRow("CMYK von ImageMagick Byte für Byte")
            << lies(QFINDTESTDATA("daten/cmyk.jpg")) << QSize(120, 170) << u"cmyk"_s << true << QPointF(0.5, 0.5) << false;
    const QString eigenes = qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR") + u"/assets/Formular.jpg"_s;
    QTest::newRow("eigenes Formular Byte für Byte") << lies(eigenes) << QSize(1240, 1754) << u"rgb"_s << true << QPointF() << false;
    // Larger than Qt's decoding limit: embedded as it is, without decoding it.
    QImage riesig(8000, 11000, QImage::Format_Grayscale8);
    riesig.fill(200);
    QTest::newRow("8000 × 11000 Byte für Byte") << alsJpeg(riesig) << QSize(8000, 11000) << u"gray"_s << true << QPointF() << false;
    // A phone's motion photo: 4 MB of video after the picture's end marker stay out of the PDF.
    QTest::newRow("Bewegtfoto: nur das Bild") << rgb + QByteArray::fromHex("00000018") + "ftypmp42"
                    + QByteArray(4 * 1024 * 1024, '\x5a') << hoch << u"rgb"_s << false << obenLinks << false;
}

void TestFormular::vorlage()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QSize, groesse);
    QFETCH(QString, farbraum);
    QFETCH(bool, unveraendert);
    QFETCH(QPointF, rotBei);
    QFETCH(bool, quer);
    QVERIFY(!jpeg.isEmpty());

    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), jpeg));
    const SpeicherErgebnis ergebnis = schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path());
    QVERIFY2(ergebnis.ok, qPrintable(ergebnis.meldung));
    QCOMPARE(ergebnis.datei, pdfName);
    const QString pdf = ordner.filePath(pdfName);

    const QStringList zeilen = bildZeilen(pdf);
    QCOMPARE(zeilen.size(), 1);
    const QStringList spalten = zeilen.at(0).split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(spalten.value(2), u"image"_s);
    QCOMPARE(spalten.value(3), QString::number(groesse.width()));
    QCOMPARE(spalten.value(4), QString::number(groesse.height()));
    QCOMPARE(spalten.value(5), farbraum);
    QCOMPARE(spalten.value(8), u"jpeg"_s);

    const QString wurzel = ordner.filePath(u"bild"_s);
    QVERIFY(poppler(u"pdfimages"_s, {u"-j"_s, pdf, wurzel}));
    const QByteArray eingebettet = lies(wurzel + u"-000.jpg"_s);
    QCOMPARE(eingebettet == jpeg, unveraendert);
    // The page is the picture and a few kilobytes of text and structure.
    QVERIFY(jpeg.startsWith(eingebettet));
    QVERIFY(QFileInfo(pdf).size() < eingebettet.size() + 16 * 1024);

    if (rotBei.isNull())
        return;
    // The page as a reader shows it, 40 pixels to the centimetre: the picture 180 mm wide at
    // (15, 15) mm, upright. A point well inside each quarter stays clear of the texts.
    QVERIFY(poppler(u"pdftoppm"_s, {u"-r"_s, u"101.6"_s, u"-png"_s, u"-singlefile"_s, pdf, ordner.filePath(u"seite"_s)}));
    const QImage seite(ordner.filePath(u"seite.png"_s));
    QCOMPARE(seite.width(), 840);
    const QSize aufrecht = quer ? groesse.transposed() : groesse;
    const double breite = 180 * 4, hoehe = 180.0 * 4 * aufrecht.height() / aufrecht.width();
    const auto punkt = [&](QPointF anteil) {
        const QPointF innen(anteil.x() < 0.5 ? 0.1 : 0.9, anteil.y() < 0.5 ? 0.1 : 0.9);
        return QPoint(int(15 * 4 + innen.x() * breite), int(15 * 4 + innen.y() * hoehe));
    };
    const QColor rot = seite.pixelColor(punkt(rotBei));
    QVERIFY2(rot.red() > 180 && rot.green() < 80 && rot.blue() < 80, qPrintable(rot.name()));
    if (rotBei == QPointF(0.5, 0.5))
        return; // all of it red
    const QColor grau = seite.pixelColor(punkt({1 - rotBei.x(), 1 - rotBei.y()}));
    QVERIFY2(qAbs(grau.red() - 230) < 14 && qAbs(grau.green() - 230) < 14 && qAbs(grau.blue() - 230) < 14,
             qPrintable(grau.name()));
}

void TestFormular::texteAnIhrenPlaetzen_data()
{
    QTest::addColumn<QString>("fach");
    QTest::addColumn<QString>("lk");

    QTest::newRow("Beispiel") << u"Mathematik"_s << u"KRÜ"_s;
    QTest::newRow("Umlaute") << u"Französisch"_s << u"Ößler"_s;
    // Parentheses, a backslash and a byte above 127 inside the PDF's literal strings.
    QTest::newRow("Klammern, Rückstrich, Euro") << u"Ma(the)(("_s << u"K\\R)(Ü€\\"_s;
}

void TestFormular::texteAnIhrenPlaetzen()
{
    QFETCH(QString, fach);
    QFETCH(QString, lk);
    Abgabe daten = beispielAbgabe();
    daten.fach = fach;
    daten.lk = lk;

    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), alsJpeg(probebild())));
    const SpeicherErgebnis ergebnis = schreibeFormular(daten, beispielNotenklasse, ordner.path());
    QVERIFY2(ergebnis.ok, qPrintable(ergebnis.meldung));

    QList<Wort> gefunden = woerter(ordner.filePath(ergebnis.datei));
    const QList<TextPlatz> erwartet = formularTexte(daten, beispielNotenklasse);
    QCOMPARE(gefunden.size(), erwartet.size());
    for (const TextPlatz &platz : erwartet) {
        const double links = platz.xMm * punktJeMm + (platz.text.startsWith(u' ') ? leerzeichenBreite : 0);
        const double grundlinie = platz.yMm * punktJeMm;
        const auto wort = std::find_if(gefunden.cbegin(), gefunden.cend(), [&](const Wort &w) {
            return w.text == platz.text.trimmed() && qAbs(w.xMin - links) < 0.5
                    && qAbs(w.yMax - helveticaUnterlaenge - grundlinie) < 0.5;
        });
        QVERIFY2(wort != gefunden.cend(),
                 qPrintable(u"„%1“ bei (%2, %3) mm"_s.arg(platz.text).arg(platz.xMm).arg(platz.yMm)));
        gefunden.erase(wort);
    }
}

void TestFormular::texteFreiVonBeschriftungen()
{
    // The longest texts a teacher writes: the longest subject, a class level and a course as
    // schools name them, a teacher's name of 30 characters with wide letters, the widest numbers.
    Abgabe d;
    d.fach = u"Lebensgestaltung-Ethik-Religionskunde"_s;
    d.stufe = u"Jg. 12"_s;
    d.kurs = u"Ma-LK-2"_s;
    d.lk = u"Hans-Werner Zimmermann-Wegmann"_s;
    QCOMPARE(d.lk.size(), 30);
    d.anzahl = 999;
    d.datum = u"28.02.2024"_s;
    d.fehlend = 99;
    const QString notenklasse = u"VI"_s;
    d.noten = {99, 99, 99, 99, 99, 99};
    d.datumFormular = u"28.02.2024"_s;

    // The texts alone, on white paper as large as the template, rendered as a viewer shows them.
    const QImage vorlage = QImage(qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR") + u"/assets/Formular.jpg"_s)
                                   .convertToFormat(QImage::Format_RGB32);
    QVERIFY(!vorlage.isNull());
    QImage weiss(vorlage.size(), QImage::Format_RGB32);
    weiss.fill(Qt::white);
    const std::optional<QByteArray> pdf = formularPdf(d, notenklasse, alsJpeg(weiss));
    QVERIFY(pdf);
    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"texte.pdf"_s), *pdf));
    constexpr int dpi = 200;
    QVERIFY(poppler(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-png"_s, u"-singlefile"_s,
                                   ordner.filePath(u"texte.pdf"_s), ordner.filePath(u"texte"_s)}));
    const QImage texte = QImage(ordner.filePath(u"texte.png"_s)).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!texte.isNull());

    // What the template writes: its dark pixels without the long lines (the writing lines, which
    // descenders may cross, and the frame). The picture lies at (15, 15) mm, 180 mm wide.
    const double vorlageJeMm = vorlage.width() / 180.0;
    const int langeLinie = qRound(5 * vorlageJeMm);
    const auto dunkel = [&](int x, int y) { return qGray(vorlage.pixel(x, y)) < 128; };
    QList<QBitArray> beschriftung(vorlage.height(), QBitArray(vorlage.width()));
    QList<QBitArray> linie(vorlage.height(), QBitArray(vorlage.width()));
    for (int y = 0; y < vorlage.height(); ++y) {
        for (int x = 0; x < vorlage.width(); ++x)
            beschriftung[y].setBit(x, dunkel(x, y));
        for (int x = 0; x < vorlage.width();) {
            int ende = x;
            while (ende < vorlage.width() && dunkel(ende, y))
                ++ende;
            for (int i = x; ende - x >= langeLinie && i < ende; ++i)
                linie[y].setBit(i);
            x = std::max(ende, x + 1);
        }
    }
    for (int x = 0; x < vorlage.width(); ++x) {
        for (int y = 0; y < vorlage.height();) {
            int ende = y;
            while (ende < vorlage.height() && dunkel(x, ende))
                ++ende;
            for (int i = y; ende - y >= langeLinie && i < ende; ++i)
                linie[i].setBit(x);
            y = std::max(ende, y + 1);
        }
    }
    // A line's blurred edges and ends belong to it too.
    constexpr int saum = 3;
    for (int y = 0; y < vorlage.height(); ++y) {
        for (int x = 0; x < vorlage.width(); ++x) {
            if (!linie[y].testBit(x))
                continue;
            for (int vy = std::max(0, y - saum); vy <= std::min(y + saum, int(vorlage.height()) - 1); ++vy) {
                for (int vx = std::max(0, x - saum); vx <= std::min(x + saum, int(vorlage.width()) - 1); ++vx)
                    beschriftung[vy].clearBit(vx);
            }
        }
    }

    // Each text holds its line, from 4.2 mm above its baseline to 0.9 mm below; nothing of the
    // template may stand there within 1.5 mm left or right of a pixel of it.
    const double mmJePixel = 25.4 / dpi;
    QStringList beruehrt;
    qint64 textspalten = 0;
    const QList<TextPlatz> plaetze = formularTexte(d, notenklasse);
    for (const TextPlatz &platz : plaetze) {
        // Up to the next text on the same line, which is checked as its own.
        double endeMm = 210;
        for (const TextPlatz &andere : plaetze) {
            if (andere.yMm == platz.yMm && andere.xMm > platz.xMm)
                endeMm = std::min(endeMm, andere.xMm - 0.3);
        }
        const int oben = qRound((platz.yMm - 3.4) / mmJePixel);
        const int unten = qRound((platz.yMm + 0.9) / mmJePixel);
        const int vorlageOben = qRound((platz.yMm - 4.2 - 15) * vorlageJeMm);
        const int vorlageUnten = qRound((platz.yMm + 0.9 - 15) * vorlageJeMm);
        for (int x = qRound((platz.xMm - 0.3) / mmJePixel); x < qRound(endeMm / mmJePixel); ++x) {
            bool text = false;
            for (int y = oben; y <= unten && !text; ++y)
                text = qGray(texte.pixel(x, y)) < 128;
            if (!text)
                continue;
            ++textspalten;
            const int links = qRound((x * mmJePixel - 1.5 - 15) * vorlageJeMm);
            const int rechts = qRound((x * mmJePixel + 1.5 - 15) * vorlageJeMm);
            bool frei = true;
            for (int vy = std::max(0, vorlageOben); vy <= vorlageUnten && frei; ++vy) {
                for (int vx = std::max(0, links); vx <= std::min(rechts, int(vorlage.width()) - 1) && frei; ++vx)
                    frei = !beschriftung[vy].testBit(vx);
            }
            if (!frei) {
                beruehrt << u"„%1“ bei x = %2 mm"_s.arg(platz.text).arg(x * mmJePixel, 0, 'f', 1);
                break;
            }
        }
    }
    QVERIFY2(textspalten > 500, qPrintable(QString::number(textspalten)));
    QVERIFY2(beruehrt.isEmpty(), qPrintable(u"Vordruck zu nah an "_s + beruehrt.join(u", "_s)));
}

void TestFormular::platzhalterFach()
{
    Abgabe daten = beispielAbgabe();
    daten.fach = u"_______"_s;

    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), alsJpeg(probebild())));
    const SpeicherErgebnis ergebnis = schreibeFormular(daten, beispielNotenklasse, ordner.path());
    QVERIFY2(ergebnis.ok, qPrintable(ergebnis.meldung));
    QCOMPARE(ergebnis.datei, u"Formular_________10_b.pdf"_s);

    const QList<Wort> gefunden = woerter(ordner.filePath(ergebnis.datei));
    QCOMPARE(gefunden.size(), 14);
    for (const Wort &wort : gefunden)
        QVERIFY(!wort.text.contains(u'_'));
}

void TestFormular::zeichenAusserhalbDesZeichensatzes_data()
{
    QTest::addColumn<QString>("lk");
    QTest::addColumn<QString>("gedruckt");
    QTest::newRow("CP1252-Zeichen, Ł und Emoji") << u"„Kr€“–Łx😀"_s << u"„Kr€“–Lx?"_s;
    QTest::newRow("türkisch-polnischer Name") << u"Yıldız-Łęcka"_s << u"Yildiz-Lecka"_s;
    QTest::newRow("ř und ő verlieren den Akzent, á bleibt") << u"Dvořák-Erdős"_s << u"Dvorák-Erdos"_s;
}

void TestFormular::zeichenAusserhalbDesZeichensatzes()
{
    QFETCH(QString, lk);
    QFETCH(QString, gedruckt);
    Abgabe daten = beispielAbgabe();
    daten.lk = lk;

    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), alsJpeg(probebild())));
    QVERIFY(schreibeFormular(daten, beispielNotenklasse, ordner.path()).ok);

    const QList<Wort> gefunden = woerter(ordner.filePath(pdfName));
    QVERIFY(std::any_of(gefunden.cbegin(), gefunden.cend(),
                        [&](const Wort &wort) { return wort.text == gedruckt; }));
}

void TestFormular::unbrauchbareVorlage_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("vorhanden");

    const QByteArray jpeg = alsJpeg(probebild());
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    probebild().save(&puffer, "PNG");

    QTest::newRow("fehlt") << QByteArray() << false;
    QTest::newRow("leer") << QByteArray() << true;
    QTest::newRow("nach 40 Bytes abgeschnitten") << jpeg.left(40) << true;
    QTest::newRow("nach der Hälfte abgeschnitten") << jpeg.left(jpeg.size() / 2) << true;
    QTest::newRow("eigenes Formular halb") << lies(qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR")
                                                   + u"/assets/Formular.jpg"_s).left(80000)
                                           << true;
    QTest::newRow("PNG unter dem Namen") << png << true;
    QTest::newRow("Text") << "kein Bild"_ba << true;
}

void TestFormular::unbrauchbareVorlage()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, vorhanden);

    QTemporaryDir ordner;
    if (vorhanden)
        QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), inhalt));
    const SpeicherErgebnis ergebnis = schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path());
    QVERIFY(!ergebnis.ok);
    QCOMPARE(ergebnis.meldung, QString::fromUtf8(vorlageFehlt));
    QCOMPARE(ergebnis.datei, pdfName);
    QVERIFY(!QFile::exists(ordner.filePath(pdfName)));
}

// A template that is there but can't be read says why, not that it is missing.
void TestFormular::vorlageLaesstSichNichtLesen()
{
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir(u"Formular.jpg"_s));
    const SpeicherErgebnis ergebnis = schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path());
    QVERIFY(!ergebnis.ok);
    QCOMPARE(ergebnis.meldung, u"Das Formular konnte nicht erstellt werden: „Formular.jpg“ lässt sich nicht lesen: "
                               "Ist ein Ordner."_s);
    QVERIFY(!QFile::exists(ordner.filePath(pdfName)));
}

void TestFormular::zweiterAufrufErsetzt()
{
    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), alsJpeg(probebild())));
    Abgabe daten = beispielAbgabe();
    QVERIFY(schreibeFormular(daten, beispielNotenklasse, ordner.path()).ok);
    const QByteArray erstes = lies(ordner.filePath(pdfName));
    daten.lk = u"Hb"_s;
    daten.datum = u"13.03.2024"_s;
    QVERIFY(schreibeFormular(daten, beispielNotenklasse, ordner.path()).ok);

    QStringList texte;
    for (const Wort &wort : woerter(ordner.filePath(pdfName)))
        texte.append(wort.text);
    QVERIFY(texte.contains(u"Hb"_s));
    QVERIFY(texte.contains(u"13.03.2024"_s));
    QVERIFY(!texte.contains(u"KRÜ"_s));
    // The earlier exam's form is kept, under its own time.
    QCOMPARE(dateien(ordner.path()), QStringList({u"Formular.jpg"_s, pdfName, u"Ältere Fassungen"_s}));
    const QDir aeltere(ordner.filePath(u"Ältere Fassungen"_s));
    const QStringList alt = aeltere.entryList(QDir::Files);
    QCOMPARE(alt.size(), 1);
    QVERIFY2(QRegularExpression(u"^Formular_Mathematik_10_b \\(\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\)\\.pdf$"_s)
                     .match(alt.first())
                     .hasMatch(),
             qPrintable(alt.first()));
    QCOMPARE(lies(aeltere.filePath(alt.first())), erstes);
}

void TestFormular::ordnerStattDatei()
{
    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), alsJpeg(probebild())));
    QVERIFY(QDir(ordner.path()).mkdir(pdfName));

    const SpeicherErgebnis ergebnis = schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner.path());
    QVERIFY(!ergebnis.ok);
    const QString anfang = u"Das Formular „Formular_Mathematik_10_b.pdf“ konnte nicht gespeichert werden: "_s;
    QVERIFY2(ergebnis.meldung.startsWith(anfang) && ergebnis.meldung.size() > anfang.size(),
             qPrintable(ergebnis.meldung));
    QVERIFY(QFileInfo(ordner.filePath(pdfName)).isDir());
    QCOMPARE(dateien(ordner.path()), QStringList({u"Formular.jpg"_s, pdfName}));
}

void TestFormular::zuLangerName()
{
    Abgabe daten = beispielAbgabe();
    daten.kurs = QString(120, u'ü');
    // 23 bytes of "Formular_Mathematik_10_", 86 two-byte umlauts, ".pdf": 199 bytes; one more would be 201.
    const QString kurz = u"Formular_Mathematik_10_"_s + QString(86, u'ü') + u".pdf"_s;

    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), alsJpeg(probebild())));
    for (int mal = 0; mal < 2; ++mal) {
        const SpeicherErgebnis ergebnis = schreibeFormular(daten, beispielNotenklasse, ordner.path());
        QVERIFY2(ergebnis.ok, qPrintable(ergebnis.meldung));
        QCOMPARE(ergebnis.datei, kurz);
        QCOMPARE(dateien(ordner.path()), QStringList({u"Formular.jpg"_s, kurz}));
    }
}

void TestFormular::fehlerBeimAufbauLaesstDateiStehen_data()
{
    QTest::addColumn<QString>("feld");
    QTest::addColumn<int>("laenge");
    QTest::newRow("Lehrkraft") << u"Lehrkraft"_s << 70000;
    QTest::newRow("Kurs, ein Zeichen zu viel") << u"Kurs"_s << 32768;
    // Outside Windows-1252 each of them is one byte in the PDF, however many it has in UTF-8.
    QTest::newRow("Fach aus Emoji") << u"Fach"_s << 70000;
}

void TestFormular::fehlerBeimAufbauLaesstDateiStehen()
{
    QFETCH(QString, feld);
    QFETCH(int, laenge);
    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), alsJpeg(probebild())));
    Abgabe daten = beispielAbgabe();
    if (feld == u"Lehrkraft"_s)
        daten.lk = QString(laenge, u'x');
    else if (feld == u"Kurs"_s)
        daten.kurs = QString(laenge, u'x');
    else
        daten.fach = u"\U0001F600"_s.repeated(laenge);
    const QString datei = formularDateiname(daten.fach, daten.stufe, daten.kurs);
    QVERIFY(schreibe(ordner.filePath(datei), "altes Formular"_ba));

    // PDF readers take no string of more than 32 767 bytes in a page's content.
    const SpeicherErgebnis ergebnis = schreibeFormular(daten, beispielNotenklasse, ordner.path());
    QVERIFY(!ergebnis.ok);
    QCOMPARE(ergebnis.meldung, u"Das Formular „%1“ konnte nicht gespeichert werden: Der Text im Feld „%2“ ist zu "
                               "lang (höchstens 32.767 Zeichen)."_s.arg(datei, feld));
    QCOMPARE(lies(ordner.filePath(datei)), "altes Formular"_ba);
    QCOMPARE(dateien(ordner.path()), QStringList({u"Formular.jpg"_s, datei}));

    // One character less is written.
    if (feld == u"Kurs"_s) {
        daten.kurs.chop(1);
        QVERIFY(schreibeFormular(daten, beispielNotenklasse, ordner.path()).ok);
    }
}

void TestFormular::schreibgeschuetzterOrdner()
{
    // Run again as an unprivileged user by the root run below: write into the given folder.
    const QString auftrag = qEnvironmentVariable("NOTENSPIEGEL_GESCHUETZT");
    if (!auftrag.isEmpty()) {
        const SpeicherErgebnis ergebnis = schreibeFormular(beispielAbgabe(), beispielNotenklasse, auftrag);
        QVERIFY(!ergebnis.ok);
        QVERIFY2(ergebnis.meldung.startsWith(u"Das Formular „Formular_Mathematik_10_b.pdf“ konnte nicht "
                                             "gespeichert werden: "_s),
                 qPrintable(ergebnis.meldung));
        return;
    }

    QTemporaryDir basis;
    const QString ordner = basis.filePath(u"geschuetzt"_s);
    QVERIFY(QDir().mkdir(ordner));
    QVERIFY(schreibe(ordner + u"/Formular.jpg"_s, alsJpeg(probebild())));
    const QByteArray alt = "altes Formular"_ba;
    QVERIFY(schreibe(ordner + u"/"_s + pdfName, alt));
    const auto lesbar = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(basis.path(), lesbar | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(ordner, lesbar));
    QVERIFY(QFile::setPermissions(ordner + u"/"_s + pdfName, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    // Where the write-protected file can still be opened for writing (as root), the check
    // runs again in a child that has given up root.
    if (QFile probe(ordner + u"/"_s + pdfName); !probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        const SpeicherErgebnis ergebnis = schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner);
        QVERIFY(!ergebnis.ok);
    } else {
        const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
        if (setpriv.isEmpty())
            QSKIP("Als root wirken Dateirechte nicht, und setpriv fehlt.");
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(u"NOTENSPIEGEL_GESCHUETZT"_s, ordner);
        umgebung.insert(u"HOME"_s, u"/tmp"_s);
        umgebung.remove(u"XDG_RUNTIME_DIR"_s);
        kind.setProcessEnvironment(umgebung);
        kind.start(setpriv, {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, u"--"_s,
                             QCoreApplication::applicationFilePath(), u"schreibgeschuetzterOrdner"_s});
        QVERIFY(kind.waitForFinished(60000));
        if (kind.exitStatus() != QProcess::NormalExit || kind.exitCode() == 127)
            QSKIP("setpriv kann die Rechte hier nicht abgeben.");
        QVERIFY2(kind.exitCode() == 0, kind.readAllStandardOutput().constData());
    }
    QCOMPARE(lies(ordner + u"/"_s + pdfName), alt);
    QCOMPARE(dateien(ordner), QStringList({u"Formular.jpg"_s, pdfName}));
    QFile::setPermissions(ordner, lesbar | QFile::WriteOwner);
}

void TestFormular::probeseite()
{
    // A white scan in A4 proportions: every red pixel of the page is the test page's own.
    QImage weiss(840, 1188, QImage::Format_RGB32);
    weiss.fill(Qt::white);
    const QByteArray jpeg = alsJpeg(weiss);
    QTemporaryDir ordner;
    QVERIFY(schreibe(ordner.filePath(u"Formular.jpg"_s), jpeg));
    const SpeicherErgebnis ergebnis = schreibeProbeseite(ordner.path());
    QVERIFY2(ergebnis.ok, qPrintable(ergebnis.meldung));
    const QString pdf = ordner.filePath(u"Formular_Probeseite.pdf"_s);
    QCOMPARE(ergebnis.datei, u"Formular_Probeseite.pdf"_s);

    // The template goes in as a real save puts it: its bytes, 180 mm wide at (15, 15) mm.
    QVERIFY(poppler(u"pdfimages"_s, {u"-j"_s, pdf, ordner.filePath(u"bild"_s)}));
    QCOMPARE(lies(ordner.filePath(u"bild-000.jpg"_s)), jpeg);

    // Rendered at 4 pixels to the millimetre: a red cross at each of the 15 points where a text
    // begins, white 3 mm left of it, and the disc with its number above right of it.
    QVERIFY(poppler(u"pdftoppm"_s, {u"-r"_s, u"101.6"_s, u"-png"_s, u"-singlefile"_s, pdf, ordner.filePath(u"seite"_s)}));
    const QImage seite(ordner.filePath(u"seite.png"_s));
    QCOMPARE(seite.width(), 840);
    const auto rot = [&seite](double xMm, double yMm) {
        const QColor farbe = seite.pixelColor(qRound(xMm * 4), qRound(yMm * 4));
        return farbe.red() > 150 && farbe.green() < 90 && farbe.blue() < 90;
    };
    const QList<Formularpunkt> punkte = formularPunkte();
    QCOMPARE(punkte.size(), 15);
    for (const Formularpunkt &punkt : punkte) {
        const QByteArray feld = punkt.feld.toUtf8();
        QVERIFY2(rot(punkt.xMm, punkt.yMm), feld.constData());
        QVERIFY2(rot(punkt.xMm + 1.5, punkt.yMm) && rot(punkt.xMm, punkt.yMm + 1.5), feld.constData());
        QVERIFY2(!rot(punkt.xMm - 3, punkt.yMm) && !rot(punkt.xMm, punkt.yMm + 3), feld.constData());
        QVERIFY2(rot(punkt.xMm + 2.6, punkt.yMm - 3.2 + 1.5), feld.constData());
    }
    // Its numbers, 1 to 15 in writing order, each in its point's disc; no other text.
    const QList<Wort> nummern = woerter(pdf);
    QCOMPARE(nummern.size(), 15);
    for (const Wort &wort : nummern) {
        const qsizetype i = wort.text.toInt() - 1;
        QVERIFY2(i >= 0 && i < punkte.size(), qPrintable(wort.text));
        QVERIFY2(qAbs(wort.xMin / punktJeMm - (punkte[i].xMm + 2.6)) < 2, qPrintable(wort.text));
        QVERIFY2(qAbs(wort.yMax / punktJeMm - (punkte[i].yMm - 3.2)) < 2, qPrintable(wort.text));
    }
}

QTEST_MAIN(TestFormular)
#include "tst_formular.moc"
