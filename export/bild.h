// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speicherergebnis.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QImage;

// Writes the chart picture as PNG into verzeichnis, named after the heading; a null image is
// a screen that gave no picture.
SpeicherErgebnis speichereBild(const QImage &bild, const QString &ueberschr, const QString &verzeichnis);

// The picture as the bytes of a PNG file: 8-bit RGB, no row filter, zlib level 3, and the
// image's resolution; nothing when libpng fails.
std::optional<QByteArray> alsPng(const QImage &bild);
