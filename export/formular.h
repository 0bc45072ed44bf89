// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "abgabe.h"
#include "speicherergebnis.h"
#include "vorlage.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The filled-in form's PDF of a submitted exam whose average has the grade class durchschnittg,
// over the template's bytes; no result when the template is refused, and then `grund`, when
// given, tells why.
std::optional<QByteArray> formularPdf(const Abgabe &abgabe, const QString &durchschnittg,
                                      const QByteArray &vorlageBytes, Ablehnung *grund = nullptr);

// Writes the filled-in form: template "Formular.jpg" from verzeichnis, PDF into verzeichnis.
SpeicherErgebnis schreibeFormular(const Abgabe &abgabe, const QString &durchschnittg, const QString &verzeichnis);

// The template's test page: the working folder's "Formular.jpg" placed as a real save places it,
// with a numbered red cross where each of the 15 texts begins, so that a school can check its
// own scan before the first exam. Replaced at each press; nothing of it is kept.
inline const QString probeseitenName = QStringLiteral("Formular_Probeseite.pdf");
SpeicherErgebnis schreibeProbeseite(const QString &verzeichnis);
