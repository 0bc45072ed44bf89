// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// What stands under a name in the file system, as the launcher must tell it apart: a link is
// followed, and a link whose target is missing is named as such.
enum class Eintragsart { fehlt, ordner, anderes, insLeere };

Eintragsart eintragsart(const QString &pfad);

// Creates one folder whose parent exists; an existing folder is no failure. Gives the German
// reason when it can't.
std::optional<QString> legeOrdnerAn(const QString &pfad);
