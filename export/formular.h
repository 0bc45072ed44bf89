// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formulardaten.h"
#include "speicherergebnis.h"

#include <QByteArrayList>
#include <QString>

#include <optional>

// The filled-in form's PDF over the template's bytes, as pieces to write one after the other
// (the template is one of them, not copied); no result when the template is refused.
// A failure of the PDF library is thrown as a std::exception.
std::optional<QByteArrayList> formularPdf(const FormularDaten &daten, const QByteArray &vorlageBytes);

// Checks the template on a worker thread, so that the first save finds the check of a large
// scan done (the save still reads the file and checks what it reads, if it changed).
void pruefeVorlageVoraus(const QString &verzeichnis);

// Writes the filled-in form: template "Formular.jpg" from verzeichnis, PDF into verzeichnis.
SpeicherErgebnis schreibeFormular(const FormularDaten &daten, const QString &verzeichnis);
