// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Text for the PDF's WinAnsi-encoded Helvetica. Characters that CP1252 has keep their byte;
// accented Latin letters outside it lose the accent ("ę" → "e", "ł" → "l"); what has no Latin
// letter (emoji, Hebrew, Chinese, control characters) becomes "?".
QByteArray nachCp1252(const QString &text);
