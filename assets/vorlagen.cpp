// SPDX-License-Identifier: GPL-3.0-or-later
#include "vorlagen.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr int bildBreite = 1240;
constexpr int bildHoehe = 1754;
// The PDF places the picture with its top-left corner at (15, 15) mm, 180 mm wide.
constexpr double bildLinksMm = 15;
constexpr double bildObenMm = 15;
constexpr double pixelJeMm = bildBreite / 180.0;

const QColor tinte(38, 40, 48);

double pixel(double laengeMm)
{
    return laengeMm * pixelJeMm;
}

// Page millimetres, measured like the PDF's text positions, as picture pixels.
QPointF punkt(double xMm, double yMm)
{
    return {pixel(xMm - bildLinksMm), pixel(yMm - bildObenMm)};
}

QFont schrift(double groesseMm, QFont::Weight gewicht = QFont::Normal)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(qRound(pixel(groesseMm)));
    font.setWeight(gewicht);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Draws the form's parts in page millimetres.
class Vordruck
{
public:
    explicit Vordruck(QPainter &maler) : maler(maler) { }

    void text(double xMm, double grundlinieMm, const QString &text, const QFont &font,
              Qt::Alignment ausrichtung = Qt::AlignLeft)
    {
        const double breite = QFontMetricsF(font).horizontalAdvance(text);
        QPointF links = punkt(xMm, grundlinieMm);
        if (ausrichtung & Qt::AlignRight)
            links.rx() -= breite;
        else if (ausrichtung & Qt::AlignHCenter)
            links.rx() -= breite / 2;
        maler.setFont(font);
        maler.setPen(tinte);
        maler.drawText(links, text);
    }

    void linie(double x1Mm, double y1Mm, double x2Mm, double y2Mm, double staerkeMm = 0.3)
    {
        maler.setPen(QPen(tinte, pixel(staerkeMm), Qt::SolidLine, Qt::FlatCap));
        maler.drawLine(punkt(x1Mm, y1Mm), punkt(x2Mm, y2Mm));
    }

    // A writing line from the value's position rightwards, just under its baseline, and the
    // label left of it, ending shortly before the value begins.
    void feld(const QStringList &beschriftung, double xMm, double yMm, double endeMm)
    {
        const QFont font = schrift(beschriftungMm);
        for (qsizetype i = 0; i < beschriftung.size(); ++i) {
            const double zeile = yMm - (beschriftung.size() - 1 - i) * zeilenabstandMm;
            text(xMm - 1.5, zeile, beschriftung.at(i), font, Qt::AlignRight);
        }
        linie(xMm, yMm + 1.0, endeMm, yMm + 1.0);
    }

    void rechteck(double linksMm, double obenMm, double rechtsMm, double untenMm, double staerkeMm = 0.3)
    {
        maler.setPen(QPen(tinte, pixel(staerkeMm), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(QRectF(punkt(linksMm, obenMm), punkt(rechtsMm, untenMm)));
    }

    static constexpr double beschriftungMm = 3.2;
    static constexpr double zeilenabstandMm = 3.6;

private:
    QPainter &maler;
};

void papier(QPainter &maler)
{
    // Slightly off-white and a little darker towards the bottom, as a flatbed scan comes out.
    QLinearGradient verlauf(0, 0, 0, bildHoehe);
    verlauf.setColorAt(0, QColor(251, 249, 243));
    verlauf.setColorAt(1, QColor(244, 242, 234));
    maler.fillRect(QRect(0, 0, bildBreite, bildHoehe), verlauf);
    QLinearGradient rand(bildBreite - 14, 0, bildBreite, 0);
    rand.setColorAt(0, QColor(0, 0, 0, 0));
    rand.setColorAt(1, QColor(0, 0, 0, 28));
    maler.fillRect(QRect(bildBreite - 14, 0, 14, bildHoehe), rand);
}

void kopf(Vordruck &vordruck)
{
    vordruck.text(105, 28, QStringLiteral("Notenspiegel einer Klassenarbeit / Klausur"),
                  schrift(6.4, QFont::Bold), Qt::AlignHCenter);
    vordruck.text(105, 34.5, QStringLiteral("Bitte vollständig ausfüllen und mit der Arbeit abgeben."),
                  schrift(3.0), Qt::AlignHCenter);
    vordruck.linie(20, 38, 190, 38, 0.5);
}

void angaben(Vordruck &vordruck)
{
    vordruck.feld({QStringLiteral("Fach")}, 41, 46, 116);
    vordruck.feld({QStringLiteral("Klassenstufe")}, 140, 46, 158);
    vordruck.feld({QStringLiteral("Kurs")}, 175, 46, 190);
    vordruck.feld({QStringLiteral("Lehrkraft")}, 41, 56, 116);
    // One short line: a teacher's name of 30 characters reaches far beyond the middle.
    vordruck.feld({QStringLiteral("Anzahl SuS")}, 140, 56, 160);
    vordruck.feld({QStringLiteral("Datum der Arbeit")}, 50, 66, 95);
    vordruck.feld({QStringLiteral("davon gefehlt")}, 140, 66, 160);
    vordruck.feld({QStringLiteral("Notenstufe des Durchschnitts")}, 140, 76, 160);
}

void notenverteilung(Vordruck &vordruck)
{
    // The counts stand at 23.5, 33.5 … 73.5 mm, two millimetres right of each box's left edge.
    constexpr double links = 21.5;
    constexpr double spalte = 10;
    constexpr double kopfOben = 80;
    constexpr double kopfUnten = 85;
    constexpr double unten = 93;

    vordruck.text(links, 77.5, QStringLiteral("Anzahl der Noten"), schrift(Vordruck::beschriftungMm));
    for (int note = 0; note < 6; ++note) {
        const double x = links + note * spalte;
        vordruck.rechteck(x, kopfOben, x + spalte, kopfUnten);
        vordruck.rechteck(x, kopfUnten, x + spalte, unten);
        vordruck.text(x + spalte / 2, kopfUnten - 1.2, QString::number(note + 1),
                      schrift(Vordruck::beschriftungMm, QFont::Bold), Qt::AlignHCenter);
    }
    vordruck.feld({QStringLiteral("Datum")}, 100, 90, 135);
}

void schluss(Vordruck &vordruck)
{
    const QFont font = schrift(Vordruck::beschriftungMm);
    vordruck.text(20, 108, QStringLiteral("Bemerkungen"), font);
    for (int zeile = 0; zeile < 9; ++zeile)
        vordruck.linie(20, 117 + zeile * 8, 190, 117 + zeile * 8);

    vordruck.linie(20, 225, 90, 225);
    vordruck.text(55, 230, QStringLiteral("Kenntnis genommen (Schulleitung)"), font, Qt::AlignHCenter);
    vordruck.linie(120, 225, 190, 225);
    vordruck.text(155, 230, QStringLiteral("Unterschrift der Lehrkraft"), font, Qt::AlignHCenter);

    vordruck.text(105, 262, QStringLiteral("Notenspiegel · Vordruck für die Akte der Klasse"), schrift(2.6),
                  Qt::AlignHCenter);
}

} // namespace

QImage formularBild()
{
    QImage bild(bildBreite, bildHoehe, QImage::Format_RGB32);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    papier(maler);
    Vordruck vordruck(maler);
    vordruck.rechteck(18, 18, 192, 266, 0.4);
    kopf(vordruck);
    angaben(vordruck);
    notenverteilung(vordruck);
    schluss(vordruck);
    return bild;
}

QImage zeichnung(int seite)
{
    QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/notenspiegel/notenspiegel.svg"));
    if (!svg.isValid())
        return {};
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    svg.render(&maler, QRectF(0, 0, seite, seite));
    maler.end();
    return bild.convertToFormat(QImage::Format_ARGB32);
}

QImage logoBild()
{
    constexpr int seite = 64;
    const QImage entwurf = zeichnung(seite);
    if (entwurf.isNull())
        return {};

    // GIF knows no partial transparency: each pixel is either fully drawn or transparent.
    QList<QRgb> farben;
    QHash<QRgb, int> index;
    QImage palette(seite, seite, QImage::Format_Indexed8);
    for (int y = 0; y < seite; ++y) {
        uchar *zeile = palette.scanLine(y);
        for (int x = 0; x < seite; ++x) {
            const QRgb roh = entwurf.pixel(x, y);
            const QRgb farbe = qAlpha(roh) < 128 ? qRgba(0, 0, 0, 0) : qRgb(qRed(roh), qGreen(roh), qBlue(roh));
            auto eintrag = index.constFind(farbe);
            if (eintrag == index.constEnd()) {
                if (farben.size() == 256)
                    return {};
                eintrag = index.insert(farbe, int(farben.size()));
                farben.append(farbe);
            }
            zeile[x] = uchar(*eintrag);
        }
    }
    palette.setColorTable(farben);
    return palette;
}

QByteArray alsJpeg(const QImage &bild)
{
    QByteArray jpeg;
    QBuffer ziel(&jpeg);
    ziel.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&ziel, "jpeg");
    schreiber.setQuality(90);
    schreiber.write(bild.convertToFormat(QImage::Format_RGB32));
    return jpeg;
}
