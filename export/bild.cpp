// SPDX-License-Identifier: GPL-3.0-or-later
#include "bild.h"
#include "dateinamen.h"
#include "dateischreiben.h"

#include <QDir>
#include <QImage>

#include <png.h>

namespace {

QString bildFehler(const QString &datei, const QString &grund)
{
    return QStringLiteral("Das Bild „%1“ konnte nicht gespeichert werden: %2").arg(datei, grund);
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
    // Level 3 without row filters takes a third of level 6's time on the chart's flat areas for
    // about an eighth more bytes; every filter and Z_RLE cost time and bytes, levels 4 to 6 time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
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

SpeicherErgebnis speichereBild(const QImage &bild, const QString &ueberschr, const QString &verzeichnis)
{
    const QString datei = bildDateiname(ueberschr);
    if (bild.isNull())
        return {false, bildFehler(datei, QStringLiteral("Der Bildschirm konnte nicht gelesen werden.")),
                datei};

    const std::optional<QByteArray> png = alsPng(bild);
    if (!png)
        return {false, bildFehler(datei, QStringLiteral("PNG-Erzeugung fehlgeschlagen")), datei};
    if (const std::optional<QString> grund = schreibeDatei(QDir(verzeichnis).filePath(datei), *png, Vorgaenger::aufheben))
        return {false, bildFehler(datei, *grund), datei};
    return {true, QString(), datei};
}
