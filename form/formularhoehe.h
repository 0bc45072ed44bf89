// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the form's height is shared on a screen too low for all of it: the fields give way and
// scroll, "Anzeige" and the message line below them keep their height.

struct Formularteilung
{
    int felder = 0;      // the visible height of the fields
    bool rollen = false; // whether the fields scroll
};

// For fields `felder` pixels high above a part `unten` pixels high, within `frei` pixels: all of
// the fields where both fit, otherwise what is left above the lower part, but at least `mindestens`.
Formularteilung teileFormular(int felder, int unten, int frei, int mindestens);
