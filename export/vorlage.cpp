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

// What the check learnt from the header.
struct Kopfdaten
{
    int orientierung = 1;
    bool cmykInvertiert = false;
    bool progressivZuGross = false;
    JDIMENSION breite = 0;
    JDIMENSION hoehe = 0;
    int komponenten = 0;
    qsizetype ende = 0; // the bytes up to and with the end marker
};

// Decodes every block of the file at an eighth of its size: that entropy-decodes all of it (so
// corrupt and missing data show) but leaves out most of the inverse DCT. Returns false on any
// libjpeg failure or warning.
bool pruefe(jpeg_decompress_struct &d, Fehlerfang &fang, const QByteArray &bytes, Kopfdaten &kopf,
            std::unique_ptr<JSAMPLE[]> &zeile)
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
    const bool cmyk = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
    const bool farbig = d.jpeg_color_space == JCS_YCbCr || d.jpeg_color_space == JCS_RGB;
    // PDF readers decode only Huffman-coded JPEGs.
    if ((!cmyk && !farbig && d.jpeg_color_space != JCS_GRAYSCALE) || d.arith_code)
        return false;
    kopf.orientierung = exifDrehung(&d);
    // Adobe's programs store CMYK inverted and say so with their marker.
    kopf.cmykInvertiert = cmyk && d.saw_Adobe_marker;
    kopf.breite = d.image_width;
    kopf.hoehe = d.image_height;
    kopf.komponenten = d.num_components;

    d.scale_num = 1;
    d.scale_denom = 8;
    // libjpeg turns no CMYK into grey.
    d.out_color_space = cmyk ? JCS_CMYK : JCS_GRAYSCALE;
    d.dct_method = JDCT_IFAST;
    d.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&d);

    zeile.reset(new (std::nothrow) JSAMPLE[size_t(d.output_width) * JDIMENSION(d.output_components)]);
    if (!zeile)
        return false;
    JSAMPROW zeilen[1] = {zeile.get()};
    while (d.output_scanline < d.output_height)
        jpeg_read_scanlines(&d, zeilen, 1);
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
    kopf.ende = bytes.size() - qsizetype(d.src->bytes_in_buffer);
    return true;
}

} // namespace

namespace {

// One run of the check over the bytes, with a decompressor of its own.
bool pruefeEinmal(const QByteArray &bytes, Kopfdaten &kopf)
{
    Fehlerfang fang;
    richteFehlerEin(fang);
    jpeg_decompress_struct d{};
    d.err = &fang.mgr;
    jpeg_create_decompress(&d);
    d.mem->max_memory_to_use = jpegSpeicherGrenze;
    Fortschritt fortschritt{};
    fortschritt.mgr.progress_monitor = zaehleScans;
    d.progress = &fortschritt.mgr;

    std::unique_ptr<JSAMPLE[]> zeile;
    const bool gelungen = pruefe(d, fang, bytes, kopf, zeile);
    jpeg_destroy_decompress(&d);
    return gelungen;
}

} // namespace

std::optional<Vorlage> pruefeVorlage(const QByteArray &bytes, Ablehnung *grund)
{
    Kopfdaten kopf;
    if (!pruefeEinmal(bytes, kopf)) {
        if (grund)
            *grund = kopf.progressivZuGross ? Ablehnung::progressivZuGross : Ablehnung::keinJpeg;
        return std::nullopt;
    }

    // A phone's motion photo appends its video after the end marker: only the picture goes in.
    // The picture alone is checked once more, since libjpeg may have stopped at an end marker
    // that the whole file's decoding did not end with; then the file goes in as it is.
    QByteArray bild = bytes;
    if (kopf.ende > 0 && kopf.ende < bytes.size()) {
        Kopfdaten nurBild;
        if (pruefeEinmal(bytes.first(kopf.ende), nurBild))
            bild = bytes.first(kopf.ende);
    }
    Vorlage vorlage;
    vorlage.jpeg = bild;
    vorlage.unveraendert = bild.size() == bytes.size();
    vorlage.pixel = QSize(int(kopf.breite), int(kopf.hoehe));
    vorlage.komponenten = kopf.komponenten;
    vorlage.orientierung = kopf.orientierung;
    vorlage.cmykInvertiert = kopf.cmykInvertiert;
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
