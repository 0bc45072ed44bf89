// SPDX-License-Identifier: GPL-3.0-or-later
#include "fokusknopf.h"

#include <QPainter>
#include <QPen>

// Lets QPushButton paint itself first, then strokes the focus frame over it while the button has
// the focus.
Fokusknopf::Fokusknopf(const QString &text, QColor markenfarbe, int abstand, QWidget *parent)
    : QPushButton(text, parent), marke(markenfarbe), abstand(abstand)
{
}

void Fokusknopf::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter maler(this);
    maler.setPen(QPen(marke, 2));
    maler.setBrush(Qt::NoBrush);
    // The pen is centred on this path, one pixel to either side.
    maler.drawRect(QRectF(rect()).adjusted(abstand, abstand, -abstand, -abstand));
}
