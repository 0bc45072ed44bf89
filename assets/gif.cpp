#include "gif.h"

#include <QHash>

namespace {

// Packs variable-width LZW codes least significant bit first into GIF's 255-byte sub-blocks.
class CodeSchreiber
{
public:
    explicit CodeSchreiber(QByteArray &ziel) : ziel(ziel) { }

    void schreibe(int code, int breite)
    {
        puffer |= quint32(code) << belegt;
        belegt += breite;
        while (belegt >= 8) {
            byte(char(puffer & 0xFF));
            puffer >>= 8;
            belegt -= 8;
        }
    }

    void beende()
    {
        if (belegt > 0)
            byte(char(puffer & 0xFF));
        if (!block.isEmpty())
            leereBlock();
        ziel += char(0);
    }

private:
    void byte(char b)
    {
        block += b;
        if (block.size() == 255)
            leereBlock();
    }

    void leereBlock()
    {
        ziel += char(block.size());
        ziel += block;
        block.clear();
    }

    QByteArray &ziel;
    QByteArray block;
    quint32 puffer = 0;
    int belegt = 0;
};

void wort(QByteArray &ziel, int wert)
{
    ziel += char(wert & 0xFF);
    ziel += char((wert >> 8) & 0xFF);
}

void lzw(QByteArray &ziel, const QImage &bild, int mindestBreite)
{
    const int loeschen = 1 << mindestBreite;
    const int ende = loeschen + 1;
    constexpr int hoechsterCode = 4095;

    CodeSchreiber schreiber(ziel);
    QHash<quint32, int> tabelle;
    int breite = mindestBreite + 1;
    int naechster = ende + 1;
    schreiber.schreibe(loeschen, breite);

    int kette = -1;
    for (int y = 0; y < bild.height(); ++y) {
        const uchar *zeile = bild.constScanLine(y);
        for (int x = 0; x < bild.width(); ++x) {
            const int pixel = zeile[x];
            if (kette < 0) {
                kette = pixel;
                continue;
            }
            const quint32 schluessel = quint32(kette) << 8 | quint32(pixel);
            const auto gefunden = tabelle.constFind(schluessel);
            if (gefunden != tabelle.constEnd()) {
                kette = *gefunden;
                continue;
            }
            schreiber.schreibe(kette, breite);
            tabelle.insert(schluessel, naechster);
            // The decoder's table runs one entry behind ours, so the width grows only once
            // the code just assigned no longer fits.
            if (naechster == (1 << breite) && breite < 12)
                ++breite;
            ++naechster;
            if (naechster > hoechsterCode) {
                schreiber.schreibe(loeschen, breite);
                tabelle.clear();
                breite = mindestBreite + 1;
                naechster = ende + 1;
            }
            kette = pixel;
        }
    }
    if (kette >= 0)
        schreiber.schreibe(kette, breite);
    schreiber.schreibe(ende, breite);
    schreiber.beende();
}

} // namespace

QByteArray alsGif(const QImage &palettenbild)
{
    const QList<QRgb> farben = palettenbild.colorTable();
    if (palettenbild.format() != QImage::Format_Indexed8 || farben.isEmpty() || farben.size() > 256
        || palettenbild.width() > 0xFFFF || palettenbild.height() > 0xFFFF)
        return {};

    int tabellenBits = 1;
    while ((1 << tabellenBits) < farben.size())
        ++tabellenBits;
    int transparent = -1;
    for (int i = 0; i < farben.size() && transparent < 0; ++i) {
        if (qAlpha(farben.at(i)) == 0)
            transparent = i;
    }

    QByteArray gif("GIF89a");
    wort(gif, palettenbild.width());
    wort(gif, palettenbild.height());
    gif += char(0x80 | (tabellenBits - 1) << 4 | (tabellenBits - 1));
    gif += char(0);
    gif += char(0);
    for (int i = 0; i < (1 << tabellenBits); ++i) {
        const QRgb farbe = i < farben.size() ? farben.at(i) : qRgb(0, 0, 0);
        gif += char(qRed(farbe));
        gif += char(qGreen(farbe));
        gif += char(qBlue(farbe));
    }

    if (transparent >= 0) {
        gif += QByteArray("\x21\xF9\x04\x01\x00\x00", 6);
        gif += char(transparent);
        gif += char(0);
    }

    gif += char(0x2C);
    wort(gif, 0);
    wort(gif, 0);
    wort(gif, palettenbild.width());
    wort(gif, palettenbild.height());
    gif += char(0);

    const int mindestBreite = std::max(2, tabellenBits);
    gif += char(mindestBreite);
    lzw(gif, palettenbild, mindestBreite);
    gif += char(0x3B);
    return gif;
}
