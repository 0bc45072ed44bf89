// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

// The picture as JPEG bytes, baseline or progressive.
inline QByteArray alsJpeg(const QImage &bild, bool progressiv = false)
{
    QByteArray jpeg;
    QBuffer ziel(&jpeg);
    ziel.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&ziel, "jpeg");
    schreiber.setProgressiveScanWrite(progressiv);
    schreiber.write(bild);
    return jpeg;
}
