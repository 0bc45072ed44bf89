#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QImage;

// The screen box of the chart picture: the window's inner area from its top down to the
// save button's top edge, or to the inner area's bottom when the button lies below it.
QRect aufnahmeBereich(QPoint innenOben, QSize innenGroesse, int buttonOben);

// The picture as the bytes of a PNG file: 8-bit RGB, no row filter, zlib level 6, and the
// image's resolution; nothing when libpng fails.
std::optional<QByteArray> alsPng(const QImage &bild);
