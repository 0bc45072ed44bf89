// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// How the program tells a screen reader news that no widget with the focus carries: a choice in
// a menu, a finished save. Qt 6.4 has no announcement event for AT-SPI and drops Alert there.

// A notification without pixels in `fenster`, created last among its children: Qt 6.4 tells a
// screen reader nothing when a menu closes (its AT-SPI bridge drops PopupMenuEnd, the 6.8 bridge
// too; no bug report found), so what a choice there changed is said through it.
QWidget *neueAnsage(QWidget *fenster);

// Has screen readers say `text` at once, through an announcer made by neueAnsage.
void sageAn(QWidget *ansage, const QString &text);

// Says `text` once, as soon as the announcer's window is first active: after the reader has
// named the window and the field with the focus.
void sageAnBeimOeffnen(QWidget *ansage, const QString &text);

// Tells screen readers that a notification, such as a message line, shows a new text.
void kuendigeAn(QWidget *meldung);
