// SPDX-License-Identifier: GPL-3.0-or-later
#include "fenstergeometrie.h"

#include <algorithm>
#include <cmath>

namespace {

// One axis of passeFensterAn: the frame's start within [anfang, anfang + platz), and the room
// from there to the end. A wished start outside that stretch becomes its beginning.
std::pair<int, int> passeAn(int wunschStart, int anfang, int platz)
{
    const bool drin = wunschStart >= anfang && wunschStart < anfang + platz;
    const int start = drin ? wunschStart : anfang;
    return {start, anfang + platz - start};
}

int skaliert(int wert, double faktor)
{
    return int(std::lround(wert * faktor));
}

} // namespace

Fensterplatz passeFensterAn(const QRect &verfuegbar, const QMargins &rahmen)
{
    const auto [x, breite] = passeAn(fensterRahmenOben.x(), verfuegbar.x(), verfuegbar.width());
    const auto [y, hoehe] = passeAn(fensterRahmenOben.y(), verfuegbar.y(), verfuegbar.height());
    const QSize platz(breite - rahmen.left() - rahmen.right(), hoehe - rahmen.top() - rahmen.bottom());
    if (platz.width() >= fensterInnen.width() && platz.height() >= fensterInnen.height())
        return {QPoint(x, y), fensterInnen, 1};

    // Whole per cent, rounded down, so that the hint says the factor exactly; the small
    // addition keeps an exact quotient such as 0.93 from turning into 92.99999 per cent.
    const double passend = std::min(double(platz.width()) / fensterInnen.width(),
                                    double(platz.height()) / fensterInnen.height());
    const double faktor = std::max(kleinsterFaktor, std::floor(passend * 100 + 1e-9) / 100);
    const QSize voll = skaliert(fensterInnen, faktor);
    const QSize innen(std::clamp(voll.width(), 1, std::max(1, platz.width())),
                      std::clamp(voll.height(), 1, std::max(1, platz.height())));
    return {QPoint(x, y), innen, faktor};
}

QString verkleinerungsHinweis(double faktor)
{
    if (faktor >= 1)
        return {};
    return QStringLiteral("Auf %1 % verkleinert, damit das Diagramm auf den Bildschirm passt.")
            .arg(std::lround(faktor * 100));
}

QSize skaliert(QSize groesse, double faktor)
{
    return QSize(skaliert(groesse.width(), faktor), skaliert(groesse.height(), faktor));
}

Anordnung ordneAn(QSize fenster, QSize leinwand, QSize button, QSize zeileGewuenscht, QSize hinweisGewuenscht)
{
    const QSize zeile = zeileGewuenscht.expandedTo(QSize(0, 0));
    const QSize hinweis = hinweisGewuenscht.expandedTo(QSize(0, 0));
    const int leinwandX = std::max(0, (fenster.width() - leinwand.width()) / 2);
    const int buttonX = std::max(0, (fenster.width() - button.width()) / 2);
    const int buttonY = leinwand.height() + button.height() <= fenster.height()
            ? leinwand.height()
            : std::max(0, fenster.height() - button.height());
    const QRect leinwandSichtbar(leinwandX, 0,
                                 std::max(0, std::min(leinwand.width(), fenster.width() - leinwandX)),
                                 std::min(leinwand.height(), buttonY));

    const auto inDerZeile = [&](int x, QSize s) {
        return QRect(QPoint(x, buttonY + std::max(0, (button.height() - s.height()) / 2)), s);
    };
    const int zeileX = std::max(0, buttonX - zeilenAbstand - zeile.width());
    const QSize zeileSichtbar(std::max(0, std::min(zeile.width(), buttonX - zeilenAbstand - zeileX)),
                              zeile.height());
    const int hinweisX = buttonX + button.width() + zeilenAbstand;
    const QSize hinweisSichtbar(std::max(0, std::min(hinweis.width(), fenster.width() - hinweisX)),
                                hinweis.height());

    return {leinwandSichtbar, QRect(QPoint(buttonX, buttonY), button), inDerZeile(zeileX, zeileSichtbar),
            inDerZeile(hinweisX, hinweisSichtbar)};
}
