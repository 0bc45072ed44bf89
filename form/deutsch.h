// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// The program is German whatever the desktop's language: Qt's own texts (context menus,
// message-box buttons, file errors) come from its German catalogue. False when it is missing.
bool ladeQtDeutsch(QCoreApplication *app);
