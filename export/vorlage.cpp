// SPDX-License-Identifier: GPL-3.0-or-later
#include "vorlage.h"

#include "fingerabdruck.h"

#include <QtEndian>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg ends a failed call with longjmp: nothing with a destructor may live between the
// setjmp and the libjpeg calls, so every buffer belongs to the callers of those functions.
struct Fehlerfang
{
    jpeg_error_mgr mgr;
    std::jmp_buf sprung;
};

[[noreturn]] void abbrechen(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Fehlerfang *>(info->err)->sprung, 1);
}

void meldung(j_common_ptr info, int stufe)
{
    if (stufe >= 0)
        return; // trace messages
    const int code = info->err->msg_code;
    // Every other warning means data that is corrupt or missing, which the PDF would show.
    if (code != JWRN_JFIF_MAJOR && code != JWRN_ADOBE_XFORM)
        abbrechen(info);
}

void stilleAusgabe(j_common_ptr) {}

void richteFehlerEin(Fehlerfang &fang)
{
    jpeg_std_error(&fang.mgr);
    fang.mgr.error_exit = abbrechen;
    fang.mgr.emit_message = meldung;
    fang.mgr.output_message = stilleAusgabe;
}

// Progressive data is buffered whole by libjpeg; this bounds what a template may cost: its
// coefficients and the rows and tables around them.
constexpr long jpegSpeicherGrenze = long(vorlageKoeffizientenMax) + 64L * 1024 * 1024;

// What libjpeg holds of a progressive file's coefficients: every component's blocks, rounded
// up to whole groups of its sampling, 64 coefficients of two bytes each.
qint64 koeffizientenBytes(j_decompress_ptr d)
{
    qint64 bytes = 0;
    for (int c = 0; c < d->num_components; ++c) {
        const jpeg_component_info &k = d->comp_info[c];
        const qint64 breite = (qint64(k.width_in_blocks) + k.h_samp_factor - 1) / k.h_samp_factor * k.h_samp_factor;
        const qint64 hoehe = (qint64(k.height_in_blocks) + k.v_samp_factor - 1) / k.v_samp_factor * k.v_samp_factor;
        bytes += breite * hoehe * DCTSIZE2 * qint64(sizeof(JCOEF));
    }
    return bytes;
}

// What libjpeg's progress calls learn of the scans: which components took part in one.
struct Fortschritt
{
    jpeg_progress_mgr mgr;
    unsigned komponenten = 0;
};

// libjpeg calls this while it reads, at least once in every scan: a file of very many scans
// would hold up the save for minutes, each scan costing a pass over every block.
void zaehleScans(j_common_ptr info)
{
    if (!info->is_decompressor)
        return;
    const auto d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > vorlageScansMax)
        abbrechen(info);
    auto *fortschritt = reinterpret_cast<Fortschritt *>(d->progress);
    for (int i = 0; i < d->comps_in_scan; ++i)
        fortschritt->komponenten |= 1u << d->cur_comp_info[i]->component_index;
}

// EXIF orientation 1..8 from an APP1 marker, 1 when there is none or it can't be read.
int exifDrehung(j_decompress_ptr info)
{
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1 || m->data_length < 14
            || std::memcmp(m->data, "Exif\0\0", 6) != 0)
            continue;
        const uchar *tiff = m->data + 6;
        const qsizetype laenge = qsizetype(m->data_length) - 6;
        const bool intel = tiff[0] == 'I' && tiff[1] == 'I';
        if (!intel && !(tiff[0] == 'M' && tiff[1] == 'M'))
            continue;
        const auto wort = [&](qsizetype i) -> quint32 {
            return intel ? qFromLittleEndian<quint16>(tiff + i) : qFromBigEndian<quint16>(tiff + i);
        };
        const auto langwort = [&](qsizetype i) -> quint32 {
            return intel ? qFromLittleEndian<quint32>(tiff + i) : qFromBigEndian<quint32>(tiff + i);
        };
        const quint32 ifd = langwort(4);
        if (ifd > quint32(laenge - 2))
            continue;
        const quint32 eintraege = wort(ifd);
        for (quint32 e = 0; e < eintraege; ++e) {
            const qsizetype pos = qsizetype(ifd) + 2 + 12 * qsizetype(e);
            if (pos + 12 > laenge)
                break;
            if (wort(pos) == 0x0112 && wort(pos + 2) == 3) {
                const quint32 wert = wort(pos + 8);
                return wert >= 1 && wert <= 8 ? int(wert) : 1;
            }
        }
    }
    return 1;
}

// The file without fill bytes, markers that stand alone (TEM, RSTn) and markers with a length
// below two ahead of its first scan: libharu reads the size and colours from the markers there
// and takes each of those for a marker with a proper length; libjpeg passes over them. The
// scans stay as they are.
QByteArray ohneFuellbytes(const QByteArray &jpeg)
{
    const auto byte = [&jpeg](qsizetype i) { return i < jpeg.size() ? quint8(jpeg.at(i)) : 0; };
    QByteArray ohne;
    qsizetype i = 2;
    qsizetype kopiert = 0;
    while (i + 3 < jpeg.size() && byte(i) == 0xFF) {
        const int marke = byte(i + 1);
        const bool alleinstehend = marke == 0x01 || (marke >= 0xD0 && marke <= 0xD7);
        const int laenge = byte(i + 2) << 8 | byte(i + 3);
        const qsizetype weglassen = marke == 0xFF ? 1 : alleinstehend ? 2 : marke != 0xDA && laenge < 2 ? 4 : 0;
        if (weglassen > 0) {
            if (ohne.isEmpty())
                ohne.reserve(jpeg.size());
            ohne.append(QByteArrayView(jpeg).sliced(kopiert, i - kopiert));
            i += weglassen;
            kopiert = i;
            continue;
        }
        if (marke == 0xDA)
            break;
        i += 2 + laenge;
    }
    if (kopiert == 0)
        return jpeg;
    return ohne.append(QByteArrayView(jpeg).sliced(kopiert));
}

// One decoded row as RGB into `ziel`; CMYK as libjpeg gives it (Adobe files store it inverted).
void alsRgb(const JSAMPLE *zeile, JDIMENSION breite, int komponenten, bool cmykInvertiert, uchar *ziel)
{
    if (komponenten == 3) {
        std::memcpy(ziel, zeile, size_t(breite) * 3);
        return;
    }
    for (JDIMENSION x = 0; x < breite; ++x, zeile += 4, ziel += 3) {
        int k = zeile[3];
        int c = zeile[0], m = zeile[1], y = zeile[2];
        if (!cmykInvertiert) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        ziel[0] = uchar((c * k + 127) / 255);
        ziel[1] = uchar((m * k + 127) / 255);
        ziel[2] = uchar((y * k + 127) / 255);
    }
}

// Where the pixel (x, y) of a w × h stored picture lands in the upright picture.
struct Drehung
{
    int orientierung;
    JDIMENSION w, h;

    bool quer() const { return orientierung >= 5; }
    JDIMENSION breite() const { return quer() ? h : w; }
    JDIMENSION hoehe() const { return quer() ? w : h; }
    size_t ziel(JDIMENSION x, JDIMENSION y) const
    {
        JDIMENSION X = x, Y = y;
        switch (orientierung) {
        case 2: X = w - 1 - x; break;
        case 3: X = w - 1 - x; Y = h - 1 - y; break;
        case 4: Y = h - 1 - y; break;
        case 5: X = y; Y = x; break;
        case 6: X = h - 1 - y; Y = x; break;
        case 7: X = h - 1 - y; Y = w - 1 - x; break;
        case 8: X = y; Y = w - 1 - x; break;
        default: break;
        }
        return (size_t(Y) * breite() + X) * 3;
    }
};

// What the decoding learnt from the header; filled before any pixel is read.
struct Kopfdaten
{
    int orientierung = 1;
    bool umwandeln = false;
    bool progressivZuGross = false;
    JDIMENSION breite = 0;
    JDIMENSION hoehe = 0;
};

// Buffers owned by the caller of the setjmp frames below.
struct Puffer
{
    std::unique_ptr<JSAMPLE[]> zeile;
    std::unique_ptr<uchar[]> rgbZeile;
    std::unique_ptr<uchar[]> bild; // the whole upright picture, only when it is turned
    QByteArray ausgabe;            // the new JPEG
    std::unique_ptr<JOCTET[]> block;
};

// libjpeg's destination: the encoder's blocks appended to Puffer::ausgabe.
struct Ziel
{
    jpeg_destination_mgr mgr;
    Puffer *puffer;
};

constexpr size_t zielBlock = 256 * 1024;

void zielBeginn(j_compress_ptr k)
{
    Ziel *ziel = reinterpret_cast<Ziel *>(k->dest);
    ziel->mgr.next_output_byte = ziel->puffer->block.get();
    ziel->mgr.free_in_buffer = zielBlock;
}

boolean zielVoll(j_compress_ptr k)
{
    Ziel *ziel = reinterpret_cast<Ziel *>(k->dest);
    ziel->puffer->ausgabe.append(reinterpret_cast<const char *>(ziel->puffer->block.get()), qsizetype(zielBlock));
    zielBeginn(k);
    return TRUE;
}

void zielEnde(j_compress_ptr k)
{
    Ziel *ziel = reinterpret_cast<Ziel *>(k->dest);
    ziel->puffer->ausgabe.append(reinterpret_cast<const char *>(ziel->puffer->block.get()),
                                 qsizetype(zielBlock - ziel->mgr.free_in_buffer));
}

enum class Schritt { Kopf, Fertig, Fehler };

// Reads the header and sets up decoding; the caller then allocates, and pixel() goes on.
// Returns false on any libjpeg failure or warning.
bool dekodiere(jpeg_decompress_struct &d, jpeg_compress_struct &k, Ziel &ziel, Fehlerfang &fang,
               const QByteArray &bytes, Kopfdaten &kopf, Puffer &puffer)
{
    if (setjmp(fang.sprung))
        return false;
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size());
    jpeg_save_markers(&d, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&d, TRUE);
    if (d.image_width < JDIMENSION(vorlageSeiteMin) || d.image_width > JDIMENSION(vorlageSeiteMax)
        || d.image_height < JDIMENSION(vorlageSeiteMin) || d.image_height > JDIMENSION(vorlageSeiteMax))
        return false;
    if (d.progressive_mode && koeffizientenBytes(&d) > vorlageKoeffizientenMax) {
        kopf.progressivZuGross = true;
        return false;
    }
    kopf.orientierung = exifDrehung(&d);
    const bool cmyk = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
    const bool farbig = d.jpeg_color_space == JCS_YCbCr || d.jpeg_color_space == JCS_RGB;
    // PDF readers decode only Huffman-coded JPEGs.
    if ((!cmyk && !farbig && d.jpeg_color_space != JCS_GRAYSCALE) || d.arith_code)
        return false;
    kopf.umwandeln = cmyk || kopf.orientierung != 1;
    kopf.breite = d.image_width;
    kopf.hoehe = d.image_height;

    if (kopf.umwandeln) {
        d.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    } else {
        // Only the check: an eighth of the size still entropy-decodes every block (so it
        // sees corrupt and missing data) but leaves out most of the inverse DCT.
        d.scale_num = 1;
        d.scale_denom = 8;
        d.out_color_space = JCS_GRAYSCALE;
        d.dct_method = JDCT_IFAST;
        d.do_fancy_upsampling = FALSE;
    }
    jpeg_start_decompress(&d);

    const JDIMENSION zeilenLaenge = d.output_width * JDIMENSION(d.output_components);
    puffer.zeile.reset(new (std::nothrow) JSAMPLE[zeilenLaenge]);
    if (!puffer.zeile)
        return false;
    const Drehung drehung{kopf.orientierung, d.output_width, d.output_height};
    if (kopf.umwandeln) {
        puffer.rgbZeile.reset(new (std::nothrow) uchar[size_t(d.output_width) * 3]);
        puffer.block.reset(new (std::nothrow) JOCTET[zielBlock]);
        if (kopf.orientierung != 1)
            puffer.bild.reset(new (std::nothrow) uchar[size_t(d.output_width) * d.output_height * 3]);
        if (!puffer.rgbZeile || !puffer.block || (kopf.orientierung != 1 && !puffer.bild))
            return false;
        k.image_width = drehung.breite();
        k.image_height = drehung.hoehe();
        k.input_components = 3;
        k.in_color_space = JCS_RGB;
        jpeg_set_defaults(&k);
        jpeg_set_quality(&k, 90, TRUE);
        ziel.mgr.init_destination = zielBeginn;
        ziel.mgr.empty_output_buffer = zielVoll;
        ziel.mgr.term_destination = zielEnde;
        ziel.puffer = &puffer;
        k.dest = &ziel.mgr;
        if (kopf.orientierung == 1)
            jpeg_start_compress(&k, TRUE);
    }

    const bool invertiert = d.saw_Adobe_marker;
    JSAMPROW zeilen[1] = {puffer.zeile.get()};
    while (d.output_scanline < d.output_height) {
        const JDIMENSION y = d.output_scanline;
        jpeg_read_scanlines(&d, zeilen, 1);
        if (!kopf.umwandeln)
            continue;
        alsRgb(puffer.zeile.get(), d.output_width, d.output_components, invertiert, puffer.rgbZeile.get());
        if (kopf.orientierung == 1) {
            JSAMPROW rgb[1] = {puffer.rgbZeile.get()};
            jpeg_write_scanlines(&k, rgb, 1);
            continue;
        }
        for (JDIMENSION x = 0; x < d.output_width; ++x)
            std::memcpy(puffer.bild.get() + drehung.ziel(x, y), puffer.rgbZeile.get() + 3 * x, 3);
    }
    // A file of one scan per component cut before its last scan decodes without a warning, the
    // missing colours flat.
    if (reinterpret_cast<const Fortschritt *>(d.progress)->komponenten != (1u << d.num_components) - 1)
        return false;
    // A progressive file cut between its scans decodes without a warning, just blurred.
    if (d.progressive_mode && d.coef_bits) {
        for (int c = 0; c < d.num_components; ++c)
            for (int i = 0; i < DCTSIZE2; ++i)
                if (d.coef_bits[c][i] != 0)
                    return false;
    }
    jpeg_finish_decompress(&d);

    if (kopf.umwandeln) {
        if (kopf.orientierung != 1) {
            jpeg_start_compress(&k, TRUE);
            const size_t schritt = size_t(drehung.breite()) * 3;
            while (k.next_scanline < k.image_height) {
                JSAMPROW rgb[1] = {puffer.bild.get() + schritt * k.next_scanline};
                jpeg_write_scanlines(&k, rgb, 1);
            }
        }
        jpeg_finish_compress(&k);
    }
    return true;
}

} // namespace

std::optional<Vorlage> pruefeVorlage(const QByteArray &bytes, Ablehnung *grund)
{
    Fehlerfang fang;
    richteFehlerEin(fang);
    jpeg_decompress_struct d{};
    jpeg_compress_struct k{};
    d.err = &fang.mgr;
    k.err = &fang.mgr;
    jpeg_create_decompress(&d);
    jpeg_create_compress(&k);
    d.mem->max_memory_to_use = jpegSpeicherGrenze;
    Fortschritt fortschritt{};
    fortschritt.mgr.progress_monitor = zaehleScans;
    d.progress = &fortschritt.mgr;

    Kopfdaten kopf;
    Puffer puffer;
    Ziel ziel{};
    const bool gelungen = dekodiere(d, k, ziel, fang, bytes, kopf, puffer);
    jpeg_destroy_compress(&k);
    jpeg_destroy_decompress(&d);
    if (!gelungen) {
        if (grund)
            *grund = kopf.progressivZuGross ? Ablehnung::progressivZuGross : Ablehnung::keinJpeg;
        return std::nullopt;
    }

    Vorlage vorlage;
    if (kopf.umwandeln) {
        vorlage.jpeg = std::move(puffer.ausgabe);
        vorlage.unveraendert = false;
        const bool quer = kopf.orientierung >= 5;
        vorlage.pixel = quer ? QSize(int(kopf.hoehe), int(kopf.breite)) : QSize(int(kopf.breite), int(kopf.hoehe));
    } else {
        vorlage.jpeg = ohneFuellbytes(bytes);
        vorlage.unveraendert = vorlage.jpeg.size() == bytes.size();
        vorlage.pixel = QSize(int(kopf.breite), int(kopf.hoehe));
    }
    return vorlage;
}

std::optional<Vorlage> pruefeVorlageGemerkt(const QByteArray &bytes, Ablehnung *grund)
{
    struct Gemerkt
    {
        Fingerabdruck datei;
        Vorlage vorlage; // its jpeg empty when it is the file itself
    };
    static Gemerkt letzte;

    const Fingerabdruck datei = fingerabdruck(bytes);
    if (letzte.datei == datei) {
        Vorlage vorlage = letzte.vorlage;
        if (vorlage.unveraendert)
            vorlage.jpeg = bytes;
        return vorlage;
    }
    std::optional<Vorlage> vorlage = pruefeVorlage(bytes, grund);
    if (vorlage) {
        letzte = {datei, *vorlage};
        if (vorlage->unveraendert)
            letzte.vorlage.jpeg.clear();
    }
    return vorlage;
}
