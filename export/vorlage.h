// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

// The form template as the PDF embeds it, after libjpeg has decoded every byte of its scans.
struct Vorlage
{
    QByteArray jpeg;  // the file itself, or without whatever follows its end marker
    QSize pixel;      // as stored
    int komponenten = 3;          // 1 grey, 3 colour, 4 CMYK
    int orientierung = 1;         // EXIF: how the stored picture is turned upright on the page
    bool cmykInvertiert = false;  // four components stored inverted, as Adobe's programs do
    bool unveraendert = true;

    // The picture's size as it stands on the page.
    QSize aufrecht() const { return orientierung >= 5 ? pixel.transposed() : pixel; }
};

inline constexpr qint64 vorlageGrenze = 64 * 1024 * 1024;
inline constexpr int vorlageSeiteMin = 100;
inline constexpr int vorlageSeiteMax = 20000;
// Far more scans than any encoder writes (a progressive file has about ten).
inline constexpr int vorlageScansMax = 1000;

// A progressive file is checked by libjpeg with all its coefficients in memory, two bytes each
// for every pixel of every component: grey up to 402 million pixels (20 000 × 20 000 fits),
// colour as scanners write it (chroma halved both ways) up to 268 million, full chroma up to 134.
inline constexpr qint64 vorlageKoeffizientenMax = 768LL * 1024 * 1024;

// Why a template was refused, where the teacher can do something about it.
enum class Ablehnung { keinJpeg, progressivZuGross };

// Checks a template's bytes and gives what to embed: the file as it is, grey, RGB or CMYK, with
// its EXIF orientation for the page to apply; only the bytes after the picture's end marker are
// left out. No result for anything libjpeg can't decode without a warning of corrupt
// or missing data, for an incomplete progressive file, for more than vorlageScansMax scans, and
// for a side outside vorlageSeiteMin..vorlageSeiteMax pixels.
// `grund`, when given, tells why on refusal.
std::optional<Vorlage> pruefeVorlage(const QByteArray &bytes, Ablehnung *grund = nullptr);

// pruefeVorlage, remembering the last template it accepted: decoding a large scan costs far
// more than reading it, and a teacher saves many charts with the same template. The bytes are
// compared by their size and a 64-bit hash over all of them.
std::optional<Vorlage> pruefeVorlageGemerkt(const QByteArray &bytes, Ablehnung *grund = nullptr);
