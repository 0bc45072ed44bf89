// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The one German line to print when the program would find no screen: no display named,
// or no X or Wayland display that answers (where Qt's plugins would abort with their own
// English hint). Nothing when a screen can be reached or another platform is chosen.
std::optional<std::string> fehlendeAnzeige();

// Makes Qt take the platforms that fehlendeAnzeige() asks: on a Wayland desktop native Wayland
// windows, and Xwayland only where those can't start. Call before the QApplication.
void waehlePlattform();
