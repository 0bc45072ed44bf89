// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// A task-bar button pinned from one of the program's windows starts what the window names: on
// Windows each main window names the launcher beside the program, so that a pinned Notenspiegel
// opens in the working folder like the start-menu entry. Where no launcher lies beside it (the
// portable folder, which starts in its own folder) and on other systems nothing is named.
void meldeFensterBeiTaskleisteAn(QApplication &app);
