// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdlib>
#include <optional>

// What a saved chart picture must hold, read from its pixels alone, at whatever size it was
// drawn: the six bars in grade order, each a band of its fill colour below the pie, all starting
// at one left edge, and below the last bar two lines of text, the average caption and the credit
// line, neither cut by the picture's bottom edge. Every count must be above 0.

namespace diagrammbild {

struct Band
{
    int oben = -1;
    int unten = -1;
    int links = 0;
};

inline bool aehnlich(QRgb a, QColor b, int abstand)
{
    return std::abs(qRed(a) - b.red()) <= abstand && std::abs(qGreen(a) - b.green()) <= abstand
            && std::abs(qBlue(a) - b.blue()) <= abstand;
}

// The lowest band of rows holding a run of at least `lauf` pixels of the colour, and the
// leftmost start of such a run in it.
inline Band untersterStreifen(const QImage &bild, QColor farbe, int lauf)
{
    Band band;
    for (int y = bild.height() - 1; y >= 0; --y) {
        const auto *zeile = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        int laenge = 0;
        int start = -1;
        for (int x = 0; x < bild.width() && start < 0; ++x) {
            laenge = aehnlich(zeile[x], farbe, 30) ? laenge + 1 : 0;
            if (laenge >= lauf)
                start = x - lauf + 1;
        }
        if (start >= 0) {
            if (band.unten < 0) {
                band.unten = y;
                band.links = start;
            }
            band.oben = y;
            band.links = std::min(band.links, start);
        } else if (band.unten >= 0) {
            break;
        }
    }
    return band;
}

// Why the picture is not the whole chart, or nothing when it is.
inline std::optional<QString> fehlt(const QImage &roh)
{
    const QImage bild = roh.convertToFormat(QImage::Format_RGB32);
    if (bild.width() < 100 || bild.height() < 100)
        return QStringLiteral("Bild zu klein: %1 × %2").arg(bild.width()).arg(bild.height());
    const QColor hintergrund = QColor::fromRgb(bild.pixel(bild.width() / 2, 2));
    const QColor kontrast = hintergrund.lightness() > 127 ? QColor(Qt::black) : QColor(Qt::white);
    static const std::array<QColor, 6> fuellung{QColor(0xffd700), QColor(0x0000ff), QColor(0x00ff00),
                                                QColor(0x00ffff), QColor(0xff0000), QColor(0xff00ff)};
    const int lauf = std::max(6, bild.width() / 200);

    std::array<Band, 6> balken;
    QStringList fehler;
    for (std::size_t i = 0; i < balken.size(); ++i) {
        balken[i] = untersterStreifen(bild, fuellung[i], lauf);
        if (balken[i].unten < 0)
            fehler << QStringLiteral("Balken %1 fehlt").arg(i + 1);
    }
    if (!fehler.isEmpty())
        return fehler.join(QStringLiteral(", "));
    for (std::size_t i = 1; i < balken.size(); ++i) {
        if (balken[i].oben <= balken[i - 1].unten)
            fehler << QStringLiteral("Balken %1 nicht unter Balken %2").arg(i + 1).arg(i);
        if (std::abs(balken[i].links - balken[0].links) > 3)
            fehler << QStringLiteral("Balken %1 beginnt bei x %2, Balken 1 bei %3")
                              .arg(i + 1).arg(balken[i].links).arg(balken[0].links);
    }
    if (balken[5].unten + 1 >= bild.height())
        fehler << QStringLiteral("Balken 6 reicht an den unteren Rand");
    if (!fehler.isEmpty())
        return fehler.join(QStringLiteral(", "));

    // Below the last bar (its outline and the axis end there): rows with text, in bands. Only
    // the canvas counts, not the window's own colour beside a canvas narrower than the window.
    QList<bool> leinwand(bild.width());
    for (int x = 0; x < bild.width(); ++x)
        leinwand[x] = aehnlich(bild.pixel(x, 2), hintergrund, 10);
    QList<Band> zeilen;
    for (int y = balken[5].unten + 3; y < bild.height(); ++y) {
        const auto *zeile = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
        int punkte = 0;
        for (int x = 0; x < bild.width(); ++x)
            punkte += leinwand[x] && aehnlich(zeile[x], kontrast, 60);
        if (punkte >= 2) {
            if (zeilen.isEmpty() || zeilen.last().unten != y - 1)
                zeilen.append({y, y, 0});
            zeilen.last().unten = y;
        }
    }
    if (zeilen.size() < 2)
        return QStringLiteral("unter den Balken %1 statt 2 Textzeilen (Durchschnitt, Abspann)").arg(zeilen.size());
    if (zeilen.last().unten + 1 >= bild.height())
        return QStringLiteral("die letzte Textzeile reicht an den unteren Rand");
    return std::nullopt;
}

} // namespace diagrammbild
