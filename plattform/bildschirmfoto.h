// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The screen box of the chart picture: the window's inner area from its top down to the
// save button's top edge, or to the inner area's bottom when the button lies below it.
QRect aufnahmeBereich(QPoint innenOben, QSize innenGroesse, int buttonOben);

// The chart picture of `fenster` down to the top of `button`, in the screen's device pixels:
// what the screen shows there, windows lying over it included, where one readable screen shows
// all of it; otherwise the window's own rendering of that area, so that no part comes out
// black. A null image when the area is empty or no picture came.
QImage nimmAuf(QWidget *fenster, const QWidget *button);
