#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The screen box of the chart picture: the window's inner area from its top down to the
// save button's top edge, or to the inner area's bottom when the button lies below it.
QRect aufnahmeBereich(QPoint innenOben, QSize innenGroesse, int buttonOben);
