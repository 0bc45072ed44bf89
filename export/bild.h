// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speicherergebnis.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QImage;
class QWidget;

// The screen box of the chart picture: the window's inner area from its top down to the
// save button's top edge, or to the inner area's bottom when the button lies below it.
QRect aufnahmeBereich(QPoint innenOben, QSize innenGroesse, int buttonOben);

// Captures the chart window's inner area down to the top of its save button and writes
// it as PNG into verzeichnis.
SpeicherErgebnis speichereBild(QWidget *fenster, QWidget *button, const QString &ueberschr,
                               const QString &verzeichnis);

// The picture as the bytes of a PNG file: 8-bit RGB, no row filter, zlib level 6, and the
// image's resolution; nothing when libpng fails.
std::optional<QByteArray> alsPng(const QImage &bild);
