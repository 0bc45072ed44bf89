// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// What a write does with a file of other content that it replaces: the picture and the form
// keep it, since their names hold no date and the next exam of the class takes the name.
enum class Vorgaenger { ersetzen, aufheben };

// The folder beside a kept file's name into which the write moves the version it replaces,
// named with that version's time of change: "Formular_Mathematik_10_b (2024-03-12 10.15).pdf".
// Nothing in it is ever replaced or deleted.
inline const QString aeltereFassungen = QStringLiteral("Ältere Fassungen");

// Writes one of the program's files whole or not at all: the bytes go to a temporary
// file beside it, are flushed to the disk and only then renamed over the name itself.
// A link standing in that place is replaced, never followed; an existing file that is
// write-protected and a folder of that name stay. Gives the German reason on failure.
std::optional<QString> schreibeDatei(const QString &pfad, const QByteArray &inhalt,
                                     Vorgaenger vorgaenger = Vorgaenger::ersetzen);

// Hands the next bytes of a file to the checked write; false once writing has failed.
using Teilschreiber = std::function<bool(QByteArrayView teil)>;
// Makes a file's bytes while they are written, giving each piece to the Teilschreiber;
// gives its own German reason when it can't finish.
using Erzeuger = std::function<std::optional<QString>(const Teilschreiber &schreibe)>;

// schreibeDatei for bytes that are made while they are written, so that they never have to be
// in memory whole. A failure of the writing or of `erzeuge` leaves the old file as it was.
// With Vorgaenger::aufheben a file of other content first moves into aeltereFassungen; when
// that or the replacement fails, everything stays as it was.
std::optional<QString> schreibeDatei(const QString &pfad, const Erzeuger &erzeuge,
                                     Vorgaenger vorgaenger = Vorgaenger::ersetzen);

// Creates a file that did not exist: written and flushed beside it, then given its name only
// while that name is still free. A file that appeared there meanwhile stays as it is, and that
// counts as done. Gives the German reason on failure.
std::optional<QString> legeNeueDateiAn(const QString &pfad, const QByteArray &inhalt);

// A text file's bytes as the system keeps them: UTF-8, each "\n" written as the system's line
// break (CR LF on Windows, LF elsewhere).
QByteArray alsTextdatei(const QString &text);
