// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Where the chart window stands, how large its content is drawn and how canvas and button row
// share its inner area, on whatever screen it opens: pure geometry, so that small screens,
// task bars and display scaling are testable.

// The window as it opens where the screen has room: frame at (10, 10), inner area 1284 × 780.
inline constexpr QPoint fensterRahmenOben(10, 10);
inline constexpr QSize fensterInnen(1284, 780);

// Below this the content would be too small to read: the window is then cut instead.
inline constexpr double kleinsterFaktor = 0.25;

struct Fensterplatz
{
    QPoint rahmenOben;  // the frame's top-left corner
    QSize innen;        // the inner area, inside frame and title bar
    double faktor = 1;  // the whole content is drawn at this size, below 1 where 1284 × 780 won't fit
};

// The opening place on a screen whose free area is `verfuegbar`, for a frame of `rahmen` around
// the inner area: unchanged where the frame fits. Otherwise the frame moves only as far as it
// must to start inside the area, and the window with all its content shrinks by one factor, in
// whole per cent, until it ends inside the area.
Fensterplatz passeFensterAn(const QRect &verfuegbar, const QMargins &rahmen);

// The hint beside the button when the chart is drawn smaller, or nothing at full size.
QString verkleinerungsHinweis(double faktor);

struct Anordnung
{
    QRect leinwand; // the part of the canvas that shows, in the window
    QRect button;   // the save button's geometry in the window
    QRect zeile;    // the line of text left of the button, in the same row
    QRect hinweis;  // the hint right of the button, in the same row
};

// Room between the button and the texts beside it.
inline constexpr int zeilenAbstand = 12;

// A size at the factor: what a window or canvas of that size at full size becomes.
QSize skaliert(QSize groesse, double faktor);

// The window's content, in the sizes it has at the factor it is drawn at.
// The canvas at the top, centred; the button centred directly below it where both fit into
// the window's height, otherwise along the window's bottom edge. The button's row is a strip
// across the window: the canvas shows only above it, cut there and at the window's right edge.
// The line of text ends zeilenAbstand left of the button, the hint starts zeilenAbstand right of
// it, both vertically centred in its row and never above the button's top edge, which is where
// the chart picture ends.
Anordnung ordneAn(QSize fenster, QSize leinwand, QSize button, QSize zeile = {}, QSize hinweis = {});
