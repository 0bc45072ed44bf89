// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbeitsordner.h"

#include <QStandardPaths>

QString arbeitsordner()
{
    if (qEnvironmentVariableIsEmpty("HOME"))
        return {};
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return dokumente.isEmpty() ? QString() : dokumente + QStringLiteral("/Notenspiegel");
}

QString unbekannterArbeitsordner()
{
    return QStringLiteral("Der persönliche Ordner ist unbekannt (HOME ist nicht gesetzt).");
}
