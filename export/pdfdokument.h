// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QSize>

#include <hpdf.h>

#include <optional>
#include <stdexcept>

// A libharu failure, carried out of the C library's error callback as an exception.
class PdfFehler : public std::runtime_error
{
public:
    PdfFehler(HPDF_STATUS fehler, HPDF_STATUS detail);

    HPDF_STATUS fehler;
    HPDF_STATUS detail;
};

// Owns one libharu document and places items in millimetres from the page's top-left corner.
class PdfDokument
{
public:
    PdfDokument();
    ~PdfDokument();
    PdfDokument(const PdfDokument &) = delete;
    PdfDokument &operator=(const PdfDokument &) = delete;

    void neueSeite(double breiteMm, double hoeheMm);
    void waehleSchrift(const char *name, const char *kodierung, double punkte);
    // Returns the picture's size in pixels; throws when libharu can't read it.
    QSize ladeJpeg(const QByteArray &jpeg);
    void zeichneBild(double linksMm, double obenMm, double breiteMm, double hoeheMm);
    // Draws one line whose baseline begins at the point; text holds bytes of the font's encoding.
    void schreibeText(double xMm, double yMm, const QByteArray &text);
    QByteArray alsBytes();
    // The document as pieces to write one after the other. The picture loaded last was loaded
    // from `kopf`, the bytes of `bild` before its first scan: its stream in the document is
    // replaced by the whole of `bild`, which thus goes into the PDF without being copied.
    QByteArrayList alsTeile(const QByteArray &kopf, const QByteArray &bild);

private:
    static void HPDF_STDCALL wirfFehler(HPDF_STATUS fehler, HPDF_STATUS detail, void *selbst);

    HPDF_Doc dokument = nullptr;
    HPDF_Page seite = nullptr;
    HPDF_Font schrift = nullptr;
    HPDF_Image bild = nullptr;
    double schriftgroesse = 0;
    double seitenhoeheMm = 0;
};

// A PDF of libharu with the stream `platzhalter` (written once, uncompressed) replaced by
// `bild`: the /Length object of that stream, the cross-reference offsets and startxref
// follow. No result when the document doesn't have that shape.
std::optional<QByteArrayList> ersetzeStrom(const QByteArray &pdf, const QByteArray &platzhalter,
                                           const QByteArray &bild);

constexpr double mmInPunkt(double mm)
{
    return mm * 72.0 / 25.4;
}
