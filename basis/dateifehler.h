// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The short German reason for a failed file operation, from the system's error number
// (errno, on Windows GetLastError()): never the system's own text, which would follow the
// desktop's language.
QString dateiFehlerGrund(int fehlernummer);

// The reason when memory runs out, in words that don't depend on the system's numbers.
QString arbeitsspeicherFehlt();
