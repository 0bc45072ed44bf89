// SPDX-License-Identifier: GPL-3.0-or-later
#include "taskleiste.h"

void meldeFensterBeiTaskleisteAn(QApplication &) {}
