// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The short German reason for a failed file operation, from the system's error number
// (errno): never the system's own text, which would follow the desktop's language.
QString dateiFehlerGrund(int fehlernummer);
