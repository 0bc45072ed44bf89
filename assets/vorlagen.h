// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

// The project's own pictures, drawn rather than scanned so that they can be made again:
// the paper form that the PDF lies under its texts, and the logo of the chart window.

// A4 at 150 dpi (1240 × 1754); its writing lines lie under the PDF's text positions when
// the picture is placed at (15, 15) mm with a width of 180 mm.
QImage formularBild();

// The project's drawing (assets/notenspiegel.svg, pie and bars) as a square picture of the
// given side, for the icons.
QImage zeichnung(int seite);

// The same drawing at 64 × 64 as a palette image, ready for alsGif.
QImage logoBild();

// Baseline RGB JPEG at quality 90.
QByteArray alsJpeg(const QImage &bild);
