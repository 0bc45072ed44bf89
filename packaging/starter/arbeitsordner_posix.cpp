// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbeitsordner.h"

#include <QDir>
#include <QStandardPaths>

std::optional<QString> fehlendesHeim()
{
    const QString heim = qEnvironmentVariable("HOME");
    if (heim.isEmpty())
        return QStringLiteral("Der persönliche Ordner ist unbekannt (HOME ist nicht gesetzt).");
    if (!QDir::isAbsolutePath(heim))
        return QStringLiteral("Der persönliche Ordner ist unbekannt (HOME=„%1“ ist kein vollständiger Pfad, der mit "
                              "„/“ beginnt).")
                .arg(heim);
    return std::nullopt;
}

QString arbeitsordner()
{
    if (fehlendesHeim())
        return {};
    QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // user-dirs.dirs may name a relative folder, "" or "~/…", which nobody expands there: it
    // would lie below wherever the launcher happened to be started.
    if (!QDir::isAbsolutePath(dokumente))
        dokumente = qEnvironmentVariable("HOME") + QStringLiteral("/Documents");
    return QDir::cleanPath(dokumente + QStringLiteral("/Notenspiegel"));
}

std::optional<QString> ungeeigneterArbeitsordner(const QString &)
{
    return std::nullopt;
}
