// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateischreiben.h"
#include "formularlayout.h"

#include <QByteArrayView>
#include <QList>
#include <QRectF>
#include <QSize>

// A JPEG picture as the page embeds it: its bytes as they are, and what its header says.
struct PdfBild
{
    QByteArrayView jpeg;
    QSize pixel;                  // as stored
    int komponenten = 3;          // 1 grey, 3 RGB, 4 CMYK
    bool cmykInvertiert = false;  // CMYK stored inverted, as Adobe's programs do
    int orientierung = 1;         // EXIF: how the stored picture is turned upright
    QRectF rahmenMm;              // where it stands upright, from the page's top-left
};

// A red cross at a point of the page with its number in a red disc beside it, as the test page
// of a template marks where each text begins.
struct PdfMarke
{
    double xMm = 0;
    double yMm = 0;
    int nummer = 0;
};

// One page of a PDF: a picture and single text lines over it, in Helvetica, and marks over both.
struct PdfSeite
{
    double breiteMm = 0;
    double hoeheMm = 0;
    PdfBild bild;
    double schriftPunkte = 12;
    QList<TextPlatz> texte; // their Windows-1252 bytes
    QList<PdfMarke> marken;
};

// Writes the page as a whole PDF through `schreibe`: the picture's bytes go out as they are,
// between the objects before and after them, and the cross-reference table gives each
// object's offset. Helvetica is the base font with WinAnsiEncoding, not embedded. The same
// page gives the same bytes. False once `schreibe` has failed.
bool schreibePdf(const PdfSeite &seite, const Teilschreiber &schreibe);

constexpr double mmInPunkt(double mm)
{
    return mm * 72.0 / 25.4;
}
