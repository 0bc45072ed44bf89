// SPDX-License-Identifier: GPL-3.0-or-later
#include "ordnername.h"

#include <optional>

namespace {

// Without a closing "/", which only a root ("/", "C:/") keeps.
QString ohneSchluss(QString pfad)
{
    while (pfad.size() > 1 && pfad.endsWith(u'/') && !pfad.endsWith(QStringLiteral(":/")))
        pfad.chop(1);
    return pfad;
}

// The part of ordner below wurzel, "" for wurzel itself; none where ordner lies elsewhere.
std::optional<QString> darunter(const QString &ordner, const QString &wurzel, Qt::CaseSensitivity gross)
{
    // A root shortens nothing: every folder lies below it.
    if (wurzel.isEmpty() || wurzel.endsWith(u'/'))
        return std::nullopt;
    if (ordner.compare(wurzel, gross) == 0)
        return QString();
    if (ordner.size() > wurzel.size() && ordner.at(wurzel.size()) == u'/' && ordner.startsWith(wurzel, gross))
        return ordner.mid(wurzel.size() + 1);
    return std::nullopt;
}

} // namespace

QString ordnerName(const QString &ordner, const Ordnerschreibweise &schreibweise)
{
    const QString pfad = ohneSchluss(ordner);
    QString name = pfad;
    for (const Ordnerkuerzel &k : schreibweise.kuerzel) {
        if (const std::optional<QString> rest = darunter(pfad, ohneSchluss(k.pfad), schreibweise.gross)) {
            name = rest->isEmpty() ? k.name : k.name + u'/' + *rest;
            break;
        }
    }
    return name.replace(u'/', schreibweise.trenner);
}
