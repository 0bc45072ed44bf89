// SPDX-License-Identifier: GPL-3.0-or-later
#include "fensterwache.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>

Fensterwache::Fensterwache(QEventLoop *schleife) : schleife(schleife)
{
    qApp->installEventFilter(this);
}

bool Fensterwache::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() != QEvent::Hide || !objekt->isWidgetType() || !static_cast<QWidget *>(objekt)->isWindow())
        return false;
    // A window being hidden no longer counts as visible when its Hide arrives.
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            return false;
    }
    schleife->quit();
    return false;
}
