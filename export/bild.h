#pragma once

#include "speicherergebnis.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// The screen box of the chart picture: the window's inner area from its top down to the
// save button's top edge, or to the inner area's bottom when the button lies below it.
QRect aufnahmeBereich(QPoint innenOben, QSize innenGroesse, int buttonOben);

// Captures the chart window's inner area down to the top of its save button and writes
// it as PNG into verzeichnis.
SpeicherErgebnis speichereBild(QWidget *fenster, QWidget *button, const QString &ueberschr,
                               const QString &verzeichnis);
