// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularhoehe.h"

#include <algorithm>

Formularteilung teileFormular(int felder, int unten, int frei, int mindestens)
{
    if (felder + unten <= frei)
        return {felder, false};
    const int sichtbar = std::clamp(frei - unten, std::min(mindestens, felder), felder);
    return {sichtbar, sichtbar < felder};
}
