// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QPointer>

// More entries than a laptop's screen holds: one scrolling column inside the screen, on X11 and Wayland.
class Rollmenue : public QMenu
{
public:
    explicit Rollmenue(QWidget *knopf);

    // Under Wayland's height limit the menu asks for more than the screen, so that Qt opens it
    // as a scrolling one even where all entries would fit on the screen from its top.
    QSize sizeHint() const override;

private:
    void begrenzeHoehe();

    QPointer<QWidget> knopf;
};
