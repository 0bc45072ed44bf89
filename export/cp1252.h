#pragma once

#include <QByteArray>
#include <QString>

// Text for the PDF's WinAnsi-encoded Helvetica; characters outside CP1252 become "?".
QByteArray nachCp1252(const QString &text);
