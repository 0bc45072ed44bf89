// SPDX-License-Identifier: GPL-3.0-or-later
#include "bildschirmfoto.h"

#include "bildschirm.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

int buttonObenImFenster(const QWidget *fenster, const QWidget *button)
{
    if (!button || !fenster->isAncestorOf(button))
        return fenster->height();
    return button->mapTo(fenster, QPoint(0, 0)).y();
}

} // namespace

QRect aufnahmeBereich(QPoint innenOben, QSize innenGroesse, int buttonOben)
{
    const int hoehe = std::clamp(buttonOben, 0, std::max(innenGroesse.height(), 0));
    return QRect(innenOben, QSize(std::max(innenGroesse.width(), 0), hoehe));
}

QImage nimmAuf(QWidget *fenster, const QWidget *button)
{
    const QRect bereich = aufnahmeBereich(fenster->mapToGlobal(QPoint(0, 0)), fenster->size(),
                                          buttonObenImFenster(fenster, button));
    if (bereich.isEmpty())
        return {};
    QPixmap pixel;
    const QWindow *fensterImSystem = fenster->windowHandle();
    QScreen *bildschirm = lesbarerBildschirm(bereich);
    if (fensterImSystem && fensterImSystem->isExposed() && bildschirm) {
        // Relative to the window itself, which the box starts at: the X server then finds the
        // window's exact screen pixels, also where scaling puts it between two logical ones.
        // It still reads the screen, so windows lying over the box are in the picture.
        pixel = bildschirm->grabWindow(fenster->winId(), 0, 0, bereich.width(), bereich.height());
    }
    if (pixel.isNull())
        pixel = fenster->grab(QRect(QPoint(0, 0), bereich.size()));
    return pixel.toImage();
}
