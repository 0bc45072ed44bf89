// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QUrl;
class QWidget;

// The teachers' guide on F1: where the HTML page lies for a program in a given folder (the
// installation's layout differs by system), found and opened in the system's browser at this
// system's chapter, or a German message that says where it was looked for.

// The places, most likely first, where the guide of a program in programmOrdner lies.
QStringList anleitungsOrte(const QString &programmOrdner);

// The first of orte that is a file.
std::optional<QString> findeAnleitung(const QStringList &orte);

// The chapter F1 opens the guide at on this system: its heading's anchor in the HTML page, or
// empty for the page's beginning.
QString anleitungsKapitel();

// The address of the guide in datei, at this system's chapter.
QUrl anleitungsAdresse(const QString &datei);

// Opens adresse in the system's browser, with the chapter after "#".
bool zeigeImBrowser(const QUrl &adresse);

// The message for a guide that lies at none of orte.
QString anleitungFehlt(const QStringList &orte);

// Opens the first guide among orte in the browser; where there is none, or the browser can't
// be started, a message over fenster says so.
void oeffneAnleitung(QWidget *fenster, const QStringList &orte);

// F1 anywhere in fenster opens the guide that came with this program.
void bindeAnleitungAnF1(QWidget *fenster);
