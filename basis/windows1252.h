// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows code page that older files and the PDF's standard font use: its bytes 0x80 to
// 0x9F stand for these code points (0 where it assigns none); every other byte is the code
// point of its own value.
inline constexpr char16_t windows1252Oben[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character a byte of that code page stands for; an unassigned byte reads as the control
// character of its own value, as Windows reads it.
constexpr char16_t ausWindows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0 && windows1252Oben[byte - 0x80] != 0)
        return windows1252Oben[byte - 0x80];
    return char16_t(byte);
}
