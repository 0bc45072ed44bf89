// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// JPEG files as scanners and broken copies make them, written with libjpeg row by row.

// A picture whose top-left quarter is red and the rest light grey, as RGB or as CMYK: with an
// Adobe marker the CMYK values are stored inverted, as Photoshop and ImageMagick write them.
enum class JpegArt { Rgb, Grau, Cmyk, CmykAdobe };

// With `scanStufen` above 0 a progressive file of many scans: one DC scan, then every AC
// coefficient of every component alone, first at `scanStufen` - 1 bits less and refined one bit
// per scan: 1 + components × 63 × scanStufen scans, all of them valid (at most 11 steps).
// With `scanStufen` -1 a sequential file of one scan per component.
inline QByteArray probeJpeg(int breite, int hoehe, JpegArt art, bool progressiv = false, int scanStufen = 0)
{
    jpeg_compress_struct k{};
    jpeg_error_mgr fehler;
    k.err = jpeg_std_error(&fehler);
    jpeg_create_compress(&k);
    unsigned char *ausgabe = nullptr;
    unsigned long groesse = 0;
    jpeg_mem_dest(&k, &ausgabe, &groesse);
    k.image_width = JDIMENSION(breite);
    k.image_height = JDIMENSION(hoehe);
    const bool cmyk = art == JpegArt::Cmyk || art == JpegArt::CmykAdobe;
    k.input_components = cmyk ? 4 : art == JpegArt::Grau ? 1 : 3;
    k.in_color_space = cmyk ? JCS_CMYK : art == JpegArt::Grau ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&k);
    jpeg_set_quality(&k, 90, TRUE);
    k.write_Adobe_marker = art == JpegArt::CmykAdobe;
    if (progressiv)
        jpeg_simple_progression(&k);
    std::vector<jpeg_scan_info> scans;
    for (int c = 0; scanStufen < 0 && c < k.num_components; ++c) {
        jpeg_scan_info einzeln{};
        einzeln.comps_in_scan = 1;
        einzeln.component_index[0] = c;
        einzeln.Se = 63;
        scans.push_back(einzeln);
    }
    if (scanStufen < 0) {
        k.scan_info = scans.data();
        k.num_scans = int(scans.size());
    }
    if (scanStufen > 0) {
        jpeg_scan_info dc{};
        dc.comps_in_scan = k.num_components;
        for (int c = 0; c < k.num_components; ++c)
            dc.component_index[c] = c;
        scans.push_back(dc);
        for (int c = 0; c < k.num_components; ++c) {
            for (int i = 1; i < 64; ++i) {
                for (int al = scanStufen - 1; al >= 0; --al) {
                    jpeg_scan_info ac{};
                    ac.comps_in_scan = 1;
                    ac.component_index[0] = c;
                    ac.Ss = ac.Se = i;
                    ac.Ah = al == scanStufen - 1 ? 0 : al + 1;
                    ac.Al = al;
                    scans.push_back(ac);
                }
            }
        }
        k.scan_info = scans.data();
        k.num_scans = int(scans.size());
    }
    jpeg_start_compress(&k, TRUE);
    std::vector<JSAMPLE> zeile(size_t(breite) * size_t(k.input_components));
    while (k.next_scanline < k.image_height) {
        const bool obenHaelfte = int(k.next_scanline) < hoehe / 2;
        for (int x = 0; x < breite; ++x) {
            const bool rot = obenHaelfte && x < breite / 2;
            JSAMPLE *p = zeile.data() + size_t(x) * size_t(k.input_components);
            const int r = rot ? 220 : 230, g = rot ? 30 : 230, b = rot ? 30 : 230;
            switch (art) {
            case JpegArt::Rgb: p[0] = JSAMPLE(r); p[1] = JSAMPLE(g); p[2] = JSAMPLE(b); break;
            case JpegArt::Grau: p[0] = JSAMPLE(rot ? 60 : 230); break;
            case JpegArt::Cmyk: p[0] = JSAMPLE(255 - r); p[1] = JSAMPLE(255 - g); p[2] = JSAMPLE(255 - b); p[3] = 0; break;
            case JpegArt::CmykAdobe: p[0] = JSAMPLE(r); p[1] = JSAMPLE(g); p[2] = JSAMPLE(b); p[3] = 255; break;
            }
        }
        JSAMPROW zeilen[1] = {zeile.data()};
        jpeg_write_scanlines(&k, zeilen, 1);
    }
    jpeg_finish_compress(&k);
    jpeg_destroy_compress(&k);
    const QByteArray jpeg(reinterpret_cast<const char *>(ausgabe), qsizetype(groesse));
    std::free(ausgabe);
    return jpeg;
}

// The same JPEG with an EXIF block giving its orientation (1 upright .. 8).
inline QByteArray mitExifOrientierung(const QByteArray &jpeg, int orientierung)
{
    QByteArray tiff("II*\x00\x08\x00\x00\x00"
                    "\x01\x00"
                    "\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00"
                    "\x00\x00\x00\x00",
                    26);
    tiff[18] = char(orientierung);
    const QByteArray inhalt = QByteArray("Exif\x00\x00", 6) + tiff;
    QByteArray segment("\xFF\xE1");
    segment += char((inhalt.size() + 2) >> 8);
    segment += char((inhalt.size() + 2) & 0xFF);
    segment += inhalt;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The same JPEG with fill bytes 0xFF before its quantisation table marker, as the format allows.
inline QByteArray mitFuellbytes(const QByteArray &jpeg)
{
    QByteArray mit = jpeg;
    mit.insert(mit.indexOf("\xFF\xDB"), QByteArray(100, '\xFF'));
    return mit;
}

// Cut right before its second scan and given an end marker, so that it looks whole.
inline QByteArray ersterScanMitEnde(const QByteArray &jpeg)
{
    const qsizetype erster = jpeg.indexOf("\xFF\xDA");
    return jpeg.left(jpeg.indexOf("\xFF\xDA", erster + 2)) + QByteArray("\xFF\xD9", 2);
}

// The same JPEG with a marker that stands alone (TEM, no length) amid fill bytes before its
// quantisation table, as the format allows.
inline QByteArray mitAlleinstehenderMarke(const QByteArray &jpeg)
{
    QByteArray mit = jpeg;
    mit.insert(mit.indexOf("\xFF\xDB"), QByteArray(20, '\xFF') + QByteArray("\xFF\x01", 2) + QByteArray(20, '\xFF'));
    return mit;
}

// Position of the first start-of-scan marker.
inline qsizetype scanBeginn(const QByteArray &jpeg)
{
    return jpeg.indexOf("\xFF\xDA");
}

// Cut in half and given an end marker, so that it looks whole.
inline QByteArray halbMitEnde(const QByteArray &jpeg)
{
    return jpeg.left(jpeg.size() / 2) + QByteArray("\xFF\xD9", 2);
}

// Random bytes over a stretch in the middle of the scan data.
inline QByteArray zufallImScan(const QByteArray &jpeg, qsizetype laenge = 512)
{
    QByteArray kaputt = jpeg;
    QRandomGenerator zufall(11);
    const qsizetype mitte = (scanBeginn(jpeg) + jpeg.size()) / 2;
    for (qsizetype i = 0; i < laenge && mitte + i < kaputt.size() - 2; ++i)
        kaputt[mitte + i] = char(zufall.bounded(256));
    return kaputt;
}

// The frame header patched to claim another size.
inline QByteArray mitKopfgroesse(const QByteArray &jpeg, int breite, int hoehe)
{
    QByteArray anders = jpeg;
    for (const char *sof : {"\xFF\xC0", "\xFF\xC2"}) {
        const qsizetype i = anders.indexOf(QByteArray(sof, 2));
        if (i < 0)
            continue;
        anders[i + 5] = char(hoehe >> 8);
        anders[i + 6] = char(hoehe & 0xFF);
        anders[i + 7] = char(breite >> 8);
        anders[i + 8] = char(breite & 0xFF);
        break;
    }
    return anders;
}

// A progressive JPEG cut after its first scans and closed with an end marker: valid markers,
// only the later refinement scans are missing.
inline QByteArray progressivNachScans(const QByteArray &jpeg, int scans)
{
    qsizetype i = 0;
    for (int n = 0; n <= scans; ++n) {
        i = jpeg.indexOf("\xFF\xDA", i + 1);
        if (i < 0)
            return jpeg;
    }
    return jpeg.left(i) + QByteArray("\xFF\xD9", 2);
}
