#pragma once

#include "formulardaten.h"

#include <QByteArrayList>
#include <QString>

#include <optional>

class QWidget;

// Outcome of one save step; meldung is the German text shown to the user on failure.
struct SpeicherErgebnis
{
    bool ok = true;
    QString meldung;
    QString datei; // the file written or attempted
};

// The filled-in form's PDF over the template's bytes, as pieces to write one after the other
// (the template is one of them, not copied); no result when the template is refused.
// A failure of the PDF library is thrown as a std::exception.
std::optional<QByteArrayList> formularPdf(const FormularDaten &daten, const QByteArray &vorlageBytes);

// Writes the filled-in form: template "Formular.jpg" from verzeichnis, PDF into verzeichnis.
SpeicherErgebnis schreibeFormular(const FormularDaten &daten, const QString &verzeichnis);

// Captures the chart window's inner area down to the top of its save button and writes
// it as PNG into verzeichnis.
SpeicherErgebnis speichereBild(QWidget *fenster, QWidget *button, const QString &ueberschr,
                              const QString &verzeichnis);
