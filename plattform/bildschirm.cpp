// SPDX-License-Identifier: GPL-3.0-or-later
#include "bildschirm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

bool istWayland()
{
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

QRect freieFlaeche(const QScreen *bildschirm)
{
    if (!bildschirm)
        return {};
    const QRect frei = bildschirm->availableGeometry();
    return istWayland() ? freieFlaecheUnterWayland(frei) : frei;
}

QRect freieFlaeche(const QWidget *fenster)
{
    const QScreen *bildschirm = fenster ? fenster->screen() : nullptr;
    return freieFlaeche(bildschirm ? bildschirm : QGuiApplication::primaryScreen());
}

QRect freieFlaecheUnterWayland(const QRect &ausgabe)
{
    // As high as the tallest of the usual bars: GNOME's and weston's 32, Plasma's 44 pixels.
    constexpr int leiste = 48;
    return ausgabe.adjusted(0, 0, 0, -std::min(leiste, ausgabe.height() / 2));
}

QScreen *lesbarerBildschirm(const QRect &bereich)
{
    if (istWayland())
        return nullptr;
    for (QScreen *bildschirm : QGuiApplication::screens()) {
        if (bildschirm->geometry().contains(bereich))
            return bildschirm->name().startsWith(QStringLiteral("XWAYLAND")) ? nullptr : bildschirm;
    }
    return nullptr;
}
