// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateischreiben.h"

#include <QByteArray>
#include <QSize>

#include <hpdf.h>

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
    // Embeds the JPEG's bytes as they are, without a copy: they are read only when the
    // document is written. Returns the picture's size in pixels; throws when libharu can't
    // read its header.
    QSize ladeJpeg(const QByteArray &jpeg, bool cmykInvertiert);
    // Draws the picture upright in the box, turned by its EXIF orientation.
    void zeichneBild(double linksMm, double obenMm, double breiteMm, double hoeheMm, int orientierung);
    // Draws one line whose baseline begins at the point; text holds bytes of the font's encoding.
    void schreibeText(double xMm, double yMm, const QByteArray &text);
    // Gives the finished document piece by piece; throws PdfFehler, also when `schreibe` fails.
    void schreibe(const Teilschreiber &schreibe);
    QByteArray alsBytes();

private:
    struct Strom;
    static void HPDF_STDCALL wirfFehler(HPDF_STATUS fehler, HPDF_STATUS detail, void *selbst);

    HPDF_Doc dokument = nullptr;
    HPDF_Page seite = nullptr;
    HPDF_Font schrift = nullptr;
    HPDF_Image bild = nullptr;
    QByteArray jpeg;  // what the picture's stream reads from
    qsizetype gelesen = 0;
    double schriftgroesse = 0;
    double seitenhoeheMm = 0;
};

constexpr double mmInPunkt(double mm)
{
    return mm * 72.0 / 25.4;
}
