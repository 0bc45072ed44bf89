// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The text on one line, as the heading and each text of the form must stand: every line
// or paragraph break (line feed, carriage return, U+0085, U+2028, U+2029, ...) becomes a blank.
QString einzeilig(QString text);
