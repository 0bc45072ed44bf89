// SPDX-License-Identifier: GPL-3.0-or-later
#include "rollmenue.h"

#include "bildschirm.h"

#include <QCoreApplication>
#include <QProxyStyle>
#include <QScreen>

#include <algorithm>

namespace {

// The desktop's own style, with menus that scroll instead of opening further columns.
class Rollstil : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *antwort) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        // A screen reader's AT-SPI bridge hands Qt the Alt of Alt+F only after the shortcut has
        // opened the menu; with this hint, that Alt closed it again at once.
        // QSpiApplicationAdaptor holds each key event back until the reader has answered;
        // no bug report found, still so in Qt 6.4.2.
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, antwort);
    }
};

QStyle *rollstil()
{
    // One for the program, owned by the application, which outlives every menu.
    static QPointer<QStyle> stil;
    if (!stil) {
        stil = new Rollstil;
        stil->setParent(QCoreApplication::instance());
    }
    return stil;
}

} // namespace

Rollmenue::Rollmenue(QWidget *knopf) : QMenu(knopf), knopf(knopf)
{
    setStyle(rollstil());
    // Asked at every opening: the form may have moved to another screen since.
    QObject::connect(this, &QMenu::aboutToShow, this, [this] { begrenzeHoehe(); });
}

void Rollmenue::begrenzeHoehe()
{
    if (!knopf || !istWayland()) {
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // Only the compositor knows where the form lies: the form below the button fits whenever
    // the form itself lies whole on the screen.
    const QWidget *fenster = knopf->window();
    const int frei = freieFlaeche(knopf).height();
    const int unterKnopf = fenster->frameGeometry().bottom() + 1
            - knopf->mapToGlobal(QPoint(0, knopf->height())).y();
    // A form that reports no sensible frame still gets a menu of a useful height.
    setMaximumHeight(std::clamp(unterKnopf, frei / 3, frei));
}

QSize Rollmenue::sizeHint() const
{
    QSize s = QMenu::sizeHint();
    if (knopf && s.height() > maximumHeight())
        s.setHeight(std::max(s.height(), knopf->screen()->availableGeometry().height() + 1));
    return s;
}
