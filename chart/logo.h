// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// A logo is small: a bigger file or picture shows no logo, like an unreadable one.
inline constexpr qint64 logoGrenze = 8 * 1024 * 1024;
inline constexpr int logoSeiteMax = 2000;

// Whether the GIF's screen and every frame in it lie within logoSeiteMax × logoSeiteMax pixels,
// read from the block headers alone, before anything is decoded (a few bytes can declare a
// screen that costs a hundred megabytes to decode).
bool logoKopfPasst(const QByteArray &gif);
