// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
