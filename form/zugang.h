// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

// What a screen reader needs beyond Qt's defaults: radio buttons that keep themselves exclusive
// are still radio buttons, and the form's message line is announced when its text changes.

// Installs the accessibility interfaces below; call once the application exists, before the
// widgets are first asked for theirs. Later calls do nothing.
void installiereZugang();

// Marks a label as the line whose new texts are announced (role Notification).
void alsMeldungszeile(QWidget *zeile);

// Tells screen readers that the message line shows a new text.
void kuendigeAn(QWidget *zeile);

// A notification without pixels in `fenster`, created last among its children: Qt 6.4 tells a
// screen reader nothing when a menu closes, so what a choice there changed is said through it.
QWidget *neueAnsage(QWidget *fenster);

// Has screen readers say `text` at once, through an announcer made by neueAnsage.
void sageAn(QWidget *ansage, const QString &text);
