// SPDX-License-Identifier: GPL-3.0-or-later
#include "anzeige.h"

// A Windows desktop always has its screen: there is nothing to find missing and nothing to choose.
std::optional<std::string> fehlendeAnzeige()
{
    return std::nullopt;
}

void waehlePlattform() {}
