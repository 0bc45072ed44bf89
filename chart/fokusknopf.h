// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPushButton>

// A push button whose keyboard focus shows at once, also before any key was pressed in its
// window: a 2-pixel frame inside its padding, clear of the text, so nothing moves.
class Fokusknopf : public QPushButton
{
public:
    // `abstand` pixels inside the edge: as far as the padding leaves clear of the text.
    Fokusknopf(const QString &text, QColor markenfarbe, int abstand, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor marke;
    int abstand;
};
