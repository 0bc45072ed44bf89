#pragma once

#include <optional>
#include <string>

// The one German line to print when the program would find no screen: no display named,
// or an X display that doesn't answer (where Qt's xcb plugin would abort with its own
// English hint). Nothing when a screen can be reached or another platform is chosen.
std::optional<std::string> fehlendeAnzeige();
