// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif.h"

#include <gif_lib.h>

#include <memory>

namespace {

int anhaengen(GifFileType *datei, const GifByteType *bytes, int laenge)
{
    static_cast<QByteArray *>(datei->UserData)->append(reinterpret_cast<const char *>(bytes), laenge);
    return laenge;
}

struct Schliessen
{
    void operator()(GifFileType *datei) const { EGifCloseFile(datei, nullptr); }
};

struct Freigeben
{
    void operator()(ColorMapObject *tabelle) const { GifFreeMapObject(tabelle); }
};

} // namespace

QByteArray alsGif(const QImage &palettenbild)
{
    const QList<QRgb> farben = palettenbild.colorTable();
    if (palettenbild.format() != QImage::Format_Indexed8 || farben.isEmpty() || farben.size() > 256)
        return {};

    // A GIF colour table holds a power of two entries, at least two.
    int groesse = 2;
    while (groesse < farben.size())
        groesse *= 2;
    std::unique_ptr<ColorMapObject, Freigeben> tabelle(GifMakeMapObject(groesse, nullptr));
    if (!tabelle)
        return {};
    int transparent = NO_TRANSPARENT_COLOR;
    for (int i = 0; i < groesse; ++i) {
        const QRgb farbe = i < farben.size() ? farben.at(i) : qRgb(0, 0, 0);
        tabelle->Colors[i] = {GifByteType(qRed(farbe)), GifByteType(qGreen(farbe)), GifByteType(qBlue(farbe))};
        if (i < farben.size() && qAlpha(farbe) == 0 && transparent == NO_TRANSPARENT_COLOR)
            transparent = i;
    }

    QByteArray gif;
    int fehler = 0;
    std::unique_ptr<GifFileType, Schliessen> datei(EGifOpen(&gif, anhaengen, &fehler));
    if (!datei)
        return {};
    EGifSetGifVersion(datei.get(), true);
    if (EGifPutScreenDesc(datei.get(), palettenbild.width(), palettenbild.height(), 8, 0, tabelle.get())
        == GIF_ERROR)
        return {};
    if (transparent != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock steuerung{};
        steuerung.DisposalMode = DISPOSAL_UNSPECIFIED;
        steuerung.DelayTime = 0;
        steuerung.TransparentColor = transparent;
        GifByteType erweiterung[4];
        const size_t laenge = EGifGCBToExtension(&steuerung, erweiterung);
        if (EGifPutExtension(datei.get(), GRAPHICS_EXT_FUNC_CODE, int(laenge), erweiterung) == GIF_ERROR)
            return {};
    }
    if (EGifPutImageDesc(datei.get(), 0, 0, palettenbild.width(), palettenbild.height(), false, nullptr)
        == GIF_ERROR)
        return {};
    for (int y = 0; y < palettenbild.height(); ++y) {
        // Indices beyond the palette would point at the padding; the image can't hold them
        // after setColorTable, but a hand-made one can.
        QByteArray zeile(reinterpret_cast<const char *>(palettenbild.constScanLine(y)), palettenbild.width());
        for (char &index : zeile) {
            if (quint8(index) >= farben.size())
                return {};
        }
        if (EGifPutLine(datei.get(), reinterpret_cast<GifPixelType *>(zeile.data()), palettenbild.width())
            == GIF_ERROR)
            return {};
    }
    if (EGifCloseFile(datei.release(), &fehler) == GIF_ERROR)
        return {};
    return gif;
}
