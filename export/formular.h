#pragma once

#include "formulardaten.h"
#include "speicherergebnis.h"

#include <QString>

// Writes the filled-in form: template "Formular.jpg" from verzeichnis, PDF into verzeichnis.
SpeicherErgebnis schreibeFormular(const FormularDaten &daten, const QString &verzeichnis);
