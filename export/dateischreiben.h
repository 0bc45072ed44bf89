// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <optional>

// Writes one of the program's files whole or not at all: the bytes go to a temporary
// file beside it, are flushed to the disk and only then renamed over the name itself.
// A link standing in that place is replaced, never followed; an existing file that is
// write-protected and a folder of that name stay. Gives the German reason on failure.
std::optional<QString> schreibeDatei(const QString &pfad, const QByteArray &inhalt);
// The same for content in pieces written one after the other, so that a large one (the
// form template inside the PDF) is never copied into a whole.
std::optional<QString> schreibeDatei(const QString &pfad, const QByteArrayList &teile);

// The short German reason for a failed file operation (an errno value).
QString dateiFehlerGrund(int fehlernummer);
