// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "abgabe.h"

#include <array>

// The six grades with their numeral and colours, shared by the pie and the bars.
struct Note
{
    const char *ziffer;
    const char *fuellfarbe;
    const char *zifferfarbe;
};

inline constexpr std::array<Note, notenzahl> notentabelle{{
    {"I", "gold", "blue"},
    {"II", "blue", "magenta"},
    {"III", "green", "yellow"},
    {"IV", "cyan", "blue"},
    {"V", "red", "light grey"},
    {"VI", "magenta", "cyan"},
}};
