// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo.h"

namespace {

// Reads the GIF's blocks without decoding them; every read is bounds-checked.
class GifLeser
{
public:
    explicit GifLeser(const QByteArray &gif) : gif(gif) {}

    bool ende() const { return pos >= gif.size(); }
    int byte() { return pos < gif.size() ? quint8(gif.at(pos++)) : (pos++, -1); }
    int wort()
    {
        const int a = byte();
        const int b = byte();
        return a < 0 || b < 0 ? -1 : a | b << 8;
    }
    void ueberspringe(qsizetype n) { pos += n; }
    // Skips data sub-blocks up to and including the empty one; false when the file ends first.
    bool ueberspringeUnterbloecke()
    {
        for (;;) {
            const int laenge = byte();
            if (laenge < 0)
                return false;
            if (laenge == 0)
                return true;
            ueberspringe(laenge);
        }
    }

private:
    const QByteArray &gif;
    qsizetype pos = 0;
};

bool innerhalb(int wert)
{
    return wert >= 0 && wert <= logoSeiteMax;
}

qsizetype farbtabelle(int packed)
{
    return packed & 0x80 ? 3 * (qsizetype(2) << (packed & 0x07)) : 0;
}

} // namespace

bool logoKopfPasst(const QByteArray &gif)
{
    if (!gif.startsWith("GIF87a") && !gif.startsWith("GIF89a"))
        return false;
    GifLeser leser(gif);
    leser.ueberspringe(6);
    const int breite = leser.wort();
    const int hoehe = leser.wort();
    if (!innerhalb(breite) || !innerhalb(hoehe))
        return false;
    const int packed = leser.byte();
    leser.ueberspringe(2 + farbtabelle(packed));

    for (;;) {
        switch (leser.byte()) {
        case 0x2C: { // image descriptor
            const int links = leser.wort();
            const int oben = leser.wort();
            const int w = leser.wort();
            const int h = leser.wort();
            if (links < 0 || oben < 0 || w < 0 || h < 0 || !innerhalb(links + w) || !innerhalb(oben + h))
                return false;
            leser.ueberspringe(farbtabelle(leser.byte()) + 1); // local colours, LZW code size
            if (!leser.ueberspringeUnterbloecke())
                return true; // a frame cut short: the decoder shows what there is
            break;
        }
        case 0x21: // extension
            leser.byte();
            if (!leser.ueberspringeUnterbloecke())
                return true;
            break;
        default: // trailer, end of file, or bytes the decoder stops at
            return true;
        }
    }
}
