// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QPointer>

// A menu with more entries than a screen holds in one column (the 49 subjects on a laptop):
// one column that scrolls, never a second column nor a part below the screen's edge.
// Qt places it inside the screen's free area on X11; on Wayland, where only the compositor
// knows where the form lies, it is no taller than the form below the button that opens it,
// which fits whenever the form itself lies whole on the screen.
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
