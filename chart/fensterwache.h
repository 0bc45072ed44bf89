// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QEventLoop;

// Ends an event loop once no window of the program is visible any more, whichever window
// went last; the application's own quit only works while its main loop runs.
class Fensterwache : public QObject
{
public:
    explicit Fensterwache(QEventLoop *schleife);

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    QEventLoop *schleife;
};
