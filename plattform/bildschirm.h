// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QScreen;
class QWidget;

// What the program may know of the screen, asked in this one place: whether this is Wayland,
// where a client learns neither its place nor the desktop's panels; the free area that a window
// can use; and whether the screen's pixels can be read back for the chart picture.

bool istWayland();

// The free area of `bildschirm` in logical pixels: the screen without task bars and docks. On
// Wayland, which names no panels, the best estimate: the output with room kept for one bar.
QRect freieFlaeche(const QScreen *bildschirm);
// The same for the screen that `fenster` stands on.
QRect freieFlaeche(const QWidget *fenster);

// The estimate on a Wayland output that Qt reports whole: room for the tallest of the usual
// bars at its top, where the compositor commonly places a new window right below it.
QRect freieFlaecheUnterWayland(const QRect &ausgabe);

// The screen that shows all of `bereich` (in global logical pixels) and whose pixels can be
// read back, or none: Wayland hands out no screen pixels, and Xwayland's root window reads black.
QScreen *lesbarerBildschirm(const QRect &bereich);
