// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

// The wide path that the Windows file calls take: absolute, with backslashes, and with the
// \\?\ prefix that lifts the 260-character limit even where the system's long-path switch is off.
std::wstring windowsPfad(const QString &pfad);
// The same for `name` in the folder `ordner`, joined with one separator also where the folder is a
// drive root ("Q:/"), a share (\\server\share\) or relative: Windows takes the \\?\ form as it
// stands, so a doubled backslash there makes a name it refuses.
std::wstring windowsPfad(const QString &ordner, const QString &name);

// Error numbers that the compiler's Windows headers don't have yet.
#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif
