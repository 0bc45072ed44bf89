// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the chart window stands and how canvas and save button share its inner area, on
// whatever screen it opens: pure geometry, so that small screens and scaling are testable.

// The window as it opens where the screen has room: frame at (10, 10), inner area 1284 × 780.
inline constexpr QPoint fensterRahmenOben(10, 10);
inline constexpr QSize fensterInnen(1284, 780);

struct Fensterplatz
{
    QPoint rahmenOben; // the frame's top-left corner
    QSize innen;       // the inner area, inside frame and title bar
};

// The opening place on a screen whose area without panels is `verfuegbar`, for a frame of
// `rahmen` around the inner area: unchanged where the frame fits; otherwise the frame moves
// only as far as it must to start inside the area and shrinks until it ends inside it.
Fensterplatz passeFensterAn(const QRect &verfuegbar, const QMargins &rahmen);

// The free area on a Wayland output, which Qt reports whole: the compositor names no panels
// and places windows itself, commonly right below a top bar, so room for one bar is kept.
QRect freieFlaecheUnterWayland(const QRect &ausgabe);

struct Anordnung
{
    QPoint leinwand; // the canvas's top-left corner in the window
    QRect button;    // the save button's geometry in the window
    QRect zeile;     // the line of text left of the button, in the same row
};

// Room between the line of text and the button.
inline constexpr int zeilenAbstand = 12;

// The canvas at the top, centred; the button centred directly below it where both fit into
// the window's height, otherwise along the window's bottom edge over the canvas's lower part.
// The line of text ends zeilenAbstand left of the button, vertically centred in its row and
// never above the button's top edge, which is where the chart picture ends.
Anordnung ordneAn(QSize fenster, QSize leinwand, QSize button, QSize zeile = {});
