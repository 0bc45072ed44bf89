// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

// Qt reads GIF but can't write it, and the chart window loads its logo only from a GIF file.
// Encodes a palette image (Format_Indexed8) as GIF89a with giflib; a palette entry with alpha 0
// becomes the transparent colour. Returns an empty array for any other image.
QByteArray alsGif(const QImage &palettenbild);
