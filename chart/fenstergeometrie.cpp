// SPDX-License-Identifier: GPL-3.0-or-later
#include "fenstergeometrie.h"

#include <algorithm>

namespace {

// One axis of passeFensterAn: start and length of the frame within [anfang, anfang + platz).
// A wished start outside that stretch becomes its beginning.
std::pair<int, int> passeAn(int wunschStart, int laenge, int anfang, int platz)
{
    const bool drin = wunschStart >= anfang && wunschStart < anfang + platz;
    const int start = drin ? wunschStart : anfang;
    return {start, std::min(laenge, anfang + platz - start)};
}

} // namespace

Fensterplatz passeFensterAn(const QRect &verfuegbar, const QMargins &rahmen)
{
    const QSize rahmenGroesse = fensterInnen.grownBy(rahmen);
    const auto [x, breite] = passeAn(fensterRahmenOben.x(), rahmenGroesse.width(), verfuegbar.x(),
                                     verfuegbar.width());
    const auto [y, hoehe] = passeAn(fensterRahmenOben.y(), rahmenGroesse.height(), verfuegbar.y(),
                                    verfuegbar.height());
    const QSize innen(std::max(1, breite - rahmen.left() - rahmen.right()),
                      std::max(1, hoehe - rahmen.top() - rahmen.bottom()));
    return {QPoint(x, y), innen};
}

QRect freieFlaecheUnterWayland(const QRect &ausgabe)
{
    // As high as the tallest of the usual bars: GNOME's and weston's 32, Plasma's 44 pixels.
    constexpr int leiste = 48;
    return ausgabe.adjusted(0, 0, 0, -std::min(leiste, ausgabe.height() / 2));
}

Anordnung ordneAn(QSize fenster, QSize leinwand, QSize button, QSize zeileGewuenscht)
{
    const QSize zeile = zeileGewuenscht.expandedTo(QSize(0, 0));
    const int leinwandX = std::max(0, (fenster.width() - leinwand.width()) / 2);
    const int buttonX = std::max(0, (fenster.width() - button.width()) / 2);
    const int buttonY = leinwand.height() + button.height() <= fenster.height()
            ? leinwand.height()
            : std::max(0, fenster.height() - button.height());
    const int zeileX = std::max(0, buttonX - zeilenAbstand - zeile.width());
    const int zeileY = buttonY + std::max(0, (button.height() - zeile.height()) / 2);
    const QSize zeileSichtbar(std::max(0, std::min(zeile.width(), buttonX - zeilenAbstand - zeileX)),
                              zeile.height());
    return {QPoint(leinwandX, 0), QRect(QPoint(buttonX, buttonY), button), QRect(QPoint(zeileX, zeileY), zeileSichtbar)};
}
