// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;
class QPushButton;

// Keyboard use of a drop-down that takes no focus: open its menu from the keyboard with the
// first entry highlighted, and jump in the menu by first letter.

// Opens the button's menu below it, as a click does, with its first entry active.
void oeffneMenueMitTastatur(QPushButton *knopf);

// A typed character moves to the next entry that begins with it (case ignored), wrapping around.
void springeMitAnfangsbuchstaben(QMenu *menu);
