// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Outcome of one save step; meldung is the German text shown to the user on failure.
struct SpeicherErgebnis
{
    bool ok = true;
    QString meldung;
    QString datei; // the file written or attempted
};
