// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbeitsordner.h"

#include "dateischreiben.h"
#include "ordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

Einrichtung fehlschlag(const QString &satz)
{
    return {false, satz};
}

// A path as the teacher's file manager writes it: with backslashes on Windows.
QString gezeigt(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// Creates the missing folders from the outermost inwards, so that the message can name the
// one that failed; `angelegt` gets each one it created.
Einrichtung legeOrdnerKetteAn(const QString &ordner, QStringList &angelegt)
{
    QStringList fehlende;
    QString teil = QDir::cleanPath(ordner);
    while (!teil.isEmpty() && teil != QStringLiteral("/")) {
        const Eintragsart a = eintragsart(teil);
        if (a == Eintragsart::ordner)
            break;
        if (a == Eintragsart::anderes && teil == QDir::cleanPath(ordner))
            return fehlschlag(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: unter diesem Namen liegt "
                                             "schon eine Datei. Bitte benennen Sie die Datei um; dann legt "
                                             "Notenspiegel den Ordner beim nächsten Start selbst an.")
                                  .arg(gezeigt(ordner)));
        if (a == Eintragsart::anderes)
            return fehlschlag(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: „%2“ ist eine Datei, "
                                             "kein Ordner.")
                                  .arg(gezeigt(ordner), gezeigt(teil)));
        if (a == Eintragsart::insLeere)
            return fehlschlag(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: „%2“ ist eine "
                                             "Verknüpfung, die ins Leere zeigt.")
                                  .arg(gezeigt(ordner), gezeigt(teil)));
        fehlende.prepend(teil);
        // A drive's root is its own parent: a missing drive ends the walk, and creating it fails.
        const QString oben = QFileInfo(teil).path();
        if (oben == teil)
            break;
        teil = oben;
    }
    for (const QString &neu : std::as_const(fehlende)) {
        if (const std::optional<QString> grund = legeOrdnerAn(neu))
            return fehlschlag(
                QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: %2.").arg(gezeigt(neu), *grund));
        angelegt.append(neu);
    }
    return {true, {}};
}

// A start that fails leaves nothing of its own behind: the folders it created, innermost first,
// as long as they are still empty (rmdir removes nothing else).
void entferneLeere(const QStringList &angelegt)
{
    for (auto neu = angelegt.crbegin(); neu != angelegt.crend(); ++neu)
        QDir().rmdir(*neu);
}

// A new file for the folder; one that appeared meanwhile under that name is the teacher's.
Einrichtung legeDateiAn(const QString &ziel, const QByteArray &inhalt)
{
    if (const std::optional<QString> grund = legeNeueDateiAn(ziel, inhalt))
        return fehlschlag(QStringLiteral("„%1“ kann nicht angelegt werden: %2.").arg(gezeigt(ziel), *grund));
    return {true, {}};
}

// `entbehrlich`: a file the program does without, so that a folder that can't take it (read-only,
// full) still starts the program; only a missing shipped file is then reported.
Einrichtung kopiere(const QString &vorlagen, const QString &ordner, const QString &name, bool entbehrlich)
{
    QFile quelle(vorlagen + u'/' + name);
    if (!quelle.open(QIODevice::ReadOnly))
        return fehlschlag(QStringLiteral("Die mitgelieferte Datei „%1“ fehlt. Bitte installieren Sie Notenspiegel "
                                         "neu.")
                              .arg(gezeigt(quelle.fileName())));
    const QByteArray inhalt = quelle.readAll();
    if (quelle.error() != QFileDevice::NoError)
        return fehlschlag(QStringLiteral("Die mitgelieferte Datei „%1“ kann nicht gelesen werden. Bitte "
                                         "installieren Sie Notenspiegel neu.")
                              .arg(gezeigt(quelle.fileName())));
    const Einrichtung angelegt = legeDateiAn(ordner + u'/' + name, inhalt);
    return entbehrlich ? Einrichtung{true, {}} : angelegt;
}

} // namespace

Einrichtung richteArbeitsordnerEin(const QString &ordner, const QString &vorlagen)
{
    QStringList neueOrdner;
    if (const Einrichtung angelegt = legeOrdnerKetteAn(ordner, neueOrdner); !angelegt.gelungen) {
        entferneLeere(neueOrdner);
        return angelegt;
    }

    const bool eingerichtet = eintragsart(ordner + u'/' + markierungsdatei) != Eintragsart::fehlt;
    // The template is needed for every PDF, so a missing one comes back; the logo is optional.
    QStringList dateien{QStringLiteral("Formular.jpg")};
    if (!eingerichtet)
        dateien.append(QStringLiteral("logo.gif"));
    for (const QString &name : std::as_const(dateien)) {
        if (eintragsart(ordner + u'/' + name) != Eintragsart::fehlt)
            continue;
        const bool logo = name == QStringLiteral("logo.gif");
        if (const Einrichtung kopiert = kopiere(vorlagen, ordner, name, logo); !kopiert.gelungen) {
            entferneLeere(neueOrdner);
            return kopiert;
        }
    }
    // Without the marker the logo may come back once; a folder that can't take it still starts.
    if (!eingerichtet)
        legeDateiAn(ordner + u'/' + markierungsdatei,
                    "Notenspiegel hat diesen Ordner eingerichtet. Solange diese Datei hier liegt, legt es logo.gif "
                    "nicht wieder an, wenn Sie das Logo gelöscht haben.\n");
    return {true, {}};
}
