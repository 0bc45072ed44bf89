// SPDX-License-Identifier: GPL-3.0-or-later
#include "bild.h"
#include "dateinamen.h"
#include "dateischreiben.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include <png.h>

namespace {

QString bildFehler(const QString &datei, const QString &grund)
{
    return QStringLiteral("Das Bild „%1“ konnte nicht gespeichert werden: %2").arg(datei, grund);
}

int buttonObenImFenster(const QWidget *fenster, const QWidget *button)
{
    if (!button || !fenster->isAncestorOf(button))
        return fenster->height();
    return button->mapTo(fenster, QPoint(0, 0)).y();
}

// The screen that shows all of the box, where that screen can be read back: not on
// Wayland, which hands out no screen pixels, nor on Xwayland, whose root window reads black.
QScreen *lesbarerBildschirm(const QRect &bereich)
{
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        return nullptr;
    for (QScreen *bildschirm : QGuiApplication::screens()) {
        if (bildschirm->geometry().contains(bereich))
            return bildschirm->name().startsWith(QStringLiteral("XWAYLAND")) ? nullptr : bildschirm;
    }
    return nullptr;
}

// What the screen shows in the box, windows lying over it included, where the screen shows
// all of it; otherwise the window's own rendering of that area, so that no part of the
// chart comes out black. Both have the screen's device pixels.
QImage aufnehmen(QWidget *fenster, const QRect &bereich)
{
    QPixmap pixel;
    const QWindow *fensterImSystem = fenster->windowHandle();
    QScreen *bildschirm = lesbarerBildschirm(bereich);
    if (fensterImSystem && fensterImSystem->isExposed() && bildschirm) {
        // Relative to the window itself, which the box starts at: the X server then finds the
        // window's exact screen pixels, also where scaling puts it between two logical ones.
        // It still reads the screen, so windows lying over the box are in the picture.
        pixel = bildschirm->grabWindow(fenster->winId(), 0, 0, bereich.width(), bereich.height());
    }
    if (pixel.isNull())
        pixel = fenster->grab(QRect(QPoint(0, 0), bereich.size()));
    return pixel.toImage().convertToFormat(QImage::Format_RGB888);
}

void schreibePngBytes(png_structp png, png_bytep daten, png_size_t laenge)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(daten),
                                                            qsizetype(laenge));
}

void leerePngPuffer(png_structp) { }

// libpng reports errors by longjmp: nothing here may need a destructor.
bool kodierePng(const QImage &rgb, QByteArray *ziel)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, ziel, schreibePngBytes, leerePngPuffer);
    png_set_IHDR(png, info, png_uint_32(rgb.width()), png_uint_32(rgb.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Row filters cost half the encoding time and gain nothing on the chart's flat colours.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    if (rgb.dotsPerMeterX() > 0 && rgb.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(rgb.dotsPerMeterX()), png_uint_32(rgb.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < rgb.height(); ++y)
        png_write_row(png, rgb.constScanLine(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<QByteArray> alsPng(const QImage &bild)
{
    if (bild.isNull())
        return std::nullopt;
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    bytes.reserve(qsizetype(rgb.sizeInBytes() / 8));
    if (!kodierePng(rgb, &bytes))
        return std::nullopt;
    return bytes;
}

QRect aufnahmeBereich(QPoint innenOben, QSize innenGroesse, int buttonOben)
{
    const int hoehe = std::clamp(buttonOben, 0, std::max(innenGroesse.height(), 0));
    return QRect(innenOben, QSize(std::max(innenGroesse.width(), 0), hoehe));
}

SpeicherErgebnis speichereBild(QWidget *fenster, QWidget *button, const QString &ueberschr,
                               const QString &verzeichnis)
{
    const QString datei = bildDateiname(ueberschr);
    const QRect bereich = aufnahmeBereich(fenster->mapToGlobal(QPoint(0, 0)), fenster->size(),
                                          buttonObenImFenster(fenster, button));
    if (bereich.isEmpty())
        return {false, bildFehler(datei, QStringLiteral("Der Fensterbereich ist leer.")), datei};

    const QImage bild = aufnehmen(fenster, bereich);
    if (bild.isNull())
        return {false, bildFehler(datei, QStringLiteral("Der Bildschirm konnte nicht gelesen werden.")),
                datei};

    const std::optional<QByteArray> png = alsPng(bild);
    if (!png)
        return {false, bildFehler(datei, QStringLiteral("PNG-Erzeugung fehlgeschlagen")), datei};
    if (const std::optional<QString> grund = schreibeDatei(QDir(verzeichnis).filePath(datei), *png))
        return {false, bildFehler(datei, *grund), datei};
    return {true, QString(), datei};
}
