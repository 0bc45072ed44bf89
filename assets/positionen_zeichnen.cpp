// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularlayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>

// Draws the guide's picture of where the form's fifteen texts land: the upper part of the A4
// page with the template placed as the PDF places it, millimetre rulers along the top and the
// left edge, and each text's point (the left end of its baseline) marked with its number.
// positionen_zeichnen FORMULAR.jpg BILD.png

namespace {

constexpr double pixelJeMm = 6;
constexpr double seiteBreiteMm = 210;
constexpr double ausschnittHoeheMm = 104;
constexpr double linealMm = 9;
const QColor rot(200, 30, 40);

QPointF punkt(double xMm, double yMm)
{
    return {(linealMm + xMm) * pixelJeMm, (linealMm + yMm) * pixelJeMm};
}

QFont schrift(double hoeheMm, bool fett = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(qRound(hoeheMm * pixelJeMm));
    font.setBold(fett);
    return font;
}

void lineale(QPainter &maler)
{
    maler.fillRect(QRectF(0, 0, (linealMm + seiteBreiteMm) * pixelJeMm, linealMm * pixelJeMm), QColor(236, 236, 236));
    maler.fillRect(QRectF(0, 0, linealMm * pixelJeMm, (linealMm + ausschnittHoeheMm) * pixelJeMm), QColor(236, 236, 236));
    maler.setPen(QPen(Qt::black, 1));
    maler.setFont(schrift(2.6));
    for (int mm = 0; mm <= seiteBreiteMm; ++mm) {
        const double laenge = mm % 10 == 0 ? 3.5 : mm % 5 == 0 ? 2.2 : 1.2;
        maler.drawLine(punkt(mm, -laenge), punkt(mm, 0));
        if (mm % 10 == 0 && mm > 0)
            maler.drawText(QRectF(punkt(mm - 5, -linealMm), punkt(mm + 5, -3.8)), Qt::AlignCenter, QString::number(mm));
    }
    for (int mm = 0; mm <= ausschnittHoeheMm; ++mm) {
        const double laenge = mm % 10 == 0 ? 3.5 : mm % 5 == 0 ? 2.2 : 1.2;
        maler.drawLine(punkt(-laenge, mm), punkt(0, mm));
        if (mm % 10 == 0 && mm > 0)
            maler.drawText(QRectF(punkt(-linealMm, mm - 3), punkt(-3.8, mm + 3)), Qt::AlignCenter, QString::number(mm));
    }
    maler.setFont(schrift(2.4));
    maler.drawText(QRectF(punkt(-linealMm, -linealMm), punkt(0, 0)), Qt::AlignCenter, QStringLiteral("mm"));
}

void markiere(QPainter &maler, const TextPlatz &platz, int nummer)
{
    const QPointF ort = punkt(platz.xMm, platz.yMm);
    const double kreuz = 1.6 * pixelJeMm;
    maler.setPen(QPen(rot, 2.5));
    maler.drawLine(ort - QPointF(kreuz, 0), ort + QPointF(kreuz, 0));
    maler.drawLine(ort - QPointF(0, kreuz), ort + QPointF(0, kreuz));
    // The number stands where the text's first letters will stand: right of the point, above
    // the baseline.
    const double radius = 2.3 * pixelJeMm;
    const QPointF mitte = ort + QPointF(radius + 1, -radius - 3);
    maler.setBrush(rot);
    maler.setPen(Qt::NoPen);
    maler.drawEllipse(mitte, radius, radius);
    maler.setPen(Qt::white);
    maler.setFont(schrift(2.9, true));
    maler.drawText(QRectF(mitte - QPointF(radius, radius), mitte + QPointF(radius, radius)), Qt::AlignCenter,
                   QString::number(nummer));
}

} // namespace

int main(int argc, char *argv[])
{
    // Text needs a font database, and that needs a platform; nothing is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    if (argumente.size() != 3) {
        QTextStream(stderr) << "Aufruf: positionen_zeichnen FORMULAR.jpg BILD.png" << Qt::endl;
        return 2;
    }
    QImageReader leser(argumente.at(1));
    const QImage vorlage = leser.read();
    if (vorlage.isNull()) {
        QTextStream(stderr) << argumente.at(1) << ": " << leser.errorString() << Qt::endl;
        return 1;
    }

    QImage bild(qRound((linealMm + seiteBreiteMm + 5) * pixelJeMm), qRound((linealMm + ausschnittHoeheMm) * pixelJeMm),
                QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setRenderHint(QPainter::SmoothPixmapTransform);
        // As on the PDF page: top-left corner at (15, 15) mm, 180 mm wide.
        const double hoeheMm = 180.0 * vorlage.height() / vorlage.width();
        maler.setClipRect(QRectF(punkt(0, 0), punkt(seiteBreiteMm, ausschnittHoeheMm)));
        maler.drawImage(QRectF(punkt(15, 15), punkt(195, 15 + hoeheMm)), vorlage);
        maler.setClipping(false);

        Abgabe daten;
        daten.fach = QStringLiteral("Fach");
        const QList<TextPlatz> texte = formularTexte(daten, QString());
        for (qsizetype i = 0; i < texte.size(); ++i)
            markiere(maler, texte.at(i), int(i + 1));
        lineale(maler);
        // The page's lower part is cut off: nothing is written there.
        maler.setPen(QPen(QColor(120, 120, 120), 2, Qt::DashLine));
        maler.drawLine(punkt(0, ausschnittHoeheMm), punkt(seiteBreiteMm, ausschnittHoeheMm));
    }

    QSaveFile datei(argumente.at(2));
    if (!datei.open(QIODevice::WriteOnly) || !bild.save(&datei, "PNG") || !datei.commit()) {
        QTextStream(stderr) << argumente.at(2) << ": " << datei.errorString() << Qt::endl;
        return 1;
    }
    return 0;
}
