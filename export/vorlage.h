#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

// The form template as the PDF embeds it, after libjpeg has decoded every byte of its scans.
struct Vorlage
{
    QByteArray jpeg;      // the file itself, or an upright RGB JPEG made from it
    QSize pixel;          // of jpeg, after any turn
    qsizetype kopf = 0;   // bytes of jpeg before its first scan: its markers and tables
    bool unveraendert = true;
};

inline constexpr qint64 vorlageGrenze = 64 * 1024 * 1024;
inline constexpr int vorlageSeiteMin = 100;
inline constexpr int vorlageSeiteMax = 20000;

// Checks a template's bytes and gives what to embed: a grey or RGB file unchanged; a CMYK one
// (Adobe-inverted or not) or one turned by its EXIF orientation decoded and written anew as an
// upright RGB JPEG. No result for anything libjpeg can't decode without a warning of corrupt
// or missing data, for an incomplete progressive file, and for a side outside
// vorlageSeiteMin..vorlageSeiteMax pixels.
std::optional<Vorlage> pruefeVorlage(const QByteArray &bytes);
