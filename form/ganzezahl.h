// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Result of reading one number field of the form.
struct GanzeZahl
{
    enum Art { Ok, KeineZahl, ZuGross };
    Art art = Ok;
    qint64 wert = 0;
};

// The largest magnitude a number field accepts, so that no sum or product can overflow.
inline constexpr qint64 groessteZahl = 999'999'999;

// Empty text gives 0; otherwise optional white space (any Unicode space character), an
// optional + or -, one or more ASCII digits and optional white space. Anything else
// (underscores, other scripts' digits, white space after the sign) is refused.
GanzeZahl leseGanzeZahl(const QString &text);
