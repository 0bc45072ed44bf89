// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a graphical display answers, asked without the toolkit, which would end the process
// when it finds none: the platform chosen in QT_QPA_PLATFORM, a Wayland compositor on
// WAYLAND_DISPLAY or an X server on DISPLAY.
bool anzeigeVorhanden();
