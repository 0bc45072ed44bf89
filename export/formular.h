// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formulardaten.h"
#include "speicherergebnis.h"
#include "vorlage.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The filled-in form's PDF over the template's bytes; no result when the template is refused,
// and then `grund`, when given, tells why. A failure of the PDF library is thrown as a
// std::exception.
std::optional<QByteArray> formularPdf(const FormularDaten &daten, const QByteArray &vorlageBytes,
                                      Ablehnung *grund = nullptr);

// Writes the filled-in form: template "Formular.jpg" from verzeichnis, PDF into verzeichnis.
SpeicherErgebnis schreibeFormular(const FormularDaten &daten, const QString &verzeichnis);
