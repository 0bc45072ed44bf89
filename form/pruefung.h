// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "letzteeingaben.h"

#include <QString>

#include <optional>

// Outcome of one press of "Anzeige": the parsed submission, or the message for the form.
struct Pruefung
{
    std::optional<Abgabe> abgabe;
    QString meldung;
};

// Reads the fields in their fixed order and runs the seven checks; the first failure wins.
Pruefung pruefeEingaben(const Rohwerte &roh);
