// SPDX-License-Identifier: GPL-3.0-or-later
#include "arbeitsordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString systemgrund(int fehler)
{
    switch (fehler) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("der Datenträger ist voll");
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfades ist eine Datei, kein Ordner");
    case ENAMETOOLONG:
        return QStringLiteral("der Name ist zu lang");
    case ELOOP:
        return QStringLiteral("zu viele Verknüpfungen hintereinander");
    case EIO:
        return QStringLiteral("Lese- oder Schreibfehler des Datenträgers");
    default:
        return QStringLiteral("Fehler Nummer %1 des Systems").arg(fehler);
    }
}

namespace {

Einrichtung fehlschlag(const QString &satz)
{
    return {false, satz};
}

QByteArray pfad(const QString &name)
{
    return QFile::encodeName(name);
}

enum class Art { fehlt, ordner, anderes, insLeere };

Art art(const QString &name)
{
    struct stat info {};
    if (::lstat(pfad(name).constData(), &info) != 0)
        return Art::fehlt;
    if (::stat(pfad(name).constData(), &info) != 0)
        return Art::insLeere;
    return S_ISDIR(info.st_mode) ? Art::ordner : Art::anderes;
}

// Creates the missing folders from the outermost inwards, so that the message can name the
// one that failed.
Einrichtung legeOrdnerAn(const QString &ordner)
{
    QStringList fehlende;
    QString teil = QDir::cleanPath(ordner);
    while (!teil.isEmpty() && teil != QStringLiteral("/")) {
        const Art a = art(teil);
        if (a == Art::ordner)
            break;
        if (a == Art::anderes && teil == QDir::cleanPath(ordner))
            return fehlschlag(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: unter diesem Namen liegt "
                                             "schon eine Datei. Bitte benennen Sie die Datei um; dann legt "
                                             "Notenspiegel den Ordner beim nächsten Start selbst an.")
                                  .arg(ordner));
        if (a == Art::anderes)
            return fehlschlag(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: „%2“ ist eine Datei, "
                                             "kein Ordner.")
                                  .arg(ordner, teil));
        if (a == Art::insLeere)
            return fehlschlag(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: „%2“ ist eine "
                                             "Verknüpfung, die ins Leere zeigt.")
                                  .arg(ordner, teil));
        fehlende.prepend(teil);
        teil = QFileInfo(teil).path();
    }
    for (const QString &neu : std::as_const(fehlende)) {
        if (::mkdir(pfad(neu).constData(), 0777) != 0 && errno != EEXIST) {
            const int fehler = errno;
            return fehlschlag(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: %2.").arg(neu, systemgrund(fehler)));
        }
    }
    return {true, {}};
}

// Writes a new file that did not exist before: a temporary file in the folder, moved to its
// name only if that name is still free. A file that appeared meanwhile stays as it is.
Einrichtung legeDateiAn(const QString &ziel, const QByteArray &inhalt)
{
    QByteArray vorlaeufig = pfad(QFileInfo(ziel).path() + QStringLiteral("/.notenspiegel-XXXXXX"));
    const int fd = ::mkstemp(vorlaeufig.data());
    if (fd < 0) {
        const int fehler = errno;
        return fehlschlag(QStringLiteral("„%1“ kann nicht angelegt werden: %2.").arg(ziel, systemgrund(fehler)));
    }
    const mode_t maske = ::umask(0);
    ::umask(maske);
    int fehler = ::fchmod(fd, 0666 & ~maske) == 0 ? 0 : errno;
    for (qsizetype fertig = 0; fehler == 0 && fertig < inhalt.size();) {
        const ssize_t n = ::write(fd, inhalt.constData() + fertig, size_t(inhalt.size() - fertig));
        if (n > 0)
            fertig += n;
        else if (n == 0 || errno != EINTR)
            fehler = n == 0 ? EIO : errno;
    }
    if (fehler == 0 && ::fsync(fd) != 0)
        fehler = errno;
    if (::close(fd) != 0 && fehler == 0)
        fehler = errno;
    if (fehler == 0) {
        if (::renameat2(AT_FDCWD, vorlaeufig.constData(), AT_FDCWD, pfad(ziel).constData(), RENAME_NOREPLACE) == 0)
            return {true, {}};
        fehler = errno;
        // File systems without that kind of rename: a hard link can't replace a file either.
        if (fehler == EINVAL || fehler == ENOSYS || fehler == ENOTSUP)
            fehler = ::link(vorlaeufig.constData(), pfad(ziel).constData()) == 0 ? 0 : errno;
        // A file that appeared under that name meanwhile is the teacher's: it stays.
        if (fehler == EEXIST)
            fehler = 0;
    }
    ::unlink(vorlaeufig.constData());
    if (fehler == 0)
        return {true, {}};
    return fehlschlag(QStringLiteral("„%1“ kann nicht angelegt werden: %2.").arg(ziel, systemgrund(fehler)));
}

Einrichtung kopiere(const QString &vorlagen, const QString &ordner, const QString &name)
{
    QFile quelle(vorlagen + u'/' + name);
    if (!quelle.open(QIODevice::ReadOnly))
        return fehlschlag(QStringLiteral("Die mitgelieferte Datei „%1“ fehlt. Bitte installieren Sie Notenspiegel "
                                         "neu.")
                              .arg(quelle.fileName()));
    const QByteArray inhalt = quelle.readAll();
    if (quelle.error() != QFileDevice::NoError)
        return fehlschlag(QStringLiteral("Die mitgelieferte Datei „%1“ kann nicht gelesen werden. Bitte "
                                         "installieren Sie Notenspiegel neu.")
                              .arg(quelle.fileName()));
    return legeDateiAn(ordner + u'/' + name, inhalt);
}

} // namespace

QString arbeitsordner()
{
    if (qEnvironmentVariableIsEmpty("HOME"))
        return {};
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return dokumente.isEmpty() ? QString() : dokumente + QStringLiteral("/Notenspiegel");
}

Einrichtung richteArbeitsordnerEin(const QString &ordner, const QString &vorlagen)
{
    if (const Einrichtung angelegt = legeOrdnerAn(ordner); !angelegt.gelungen)
        return angelegt;

    const bool eingerichtet = art(ordner + u'/' + markierungsdatei) != Art::fehlt;
    // The template is needed for every PDF, so a missing one comes back; the logo is optional.
    QStringList dateien{QStringLiteral("Formular.jpg")};
    if (!eingerichtet)
        dateien.append(QStringLiteral("logo.gif"));
    for (const QString &name : std::as_const(dateien)) {
        if (art(ordner + u'/' + name) != Art::fehlt)
            continue;
        if (const Einrichtung kopiert = kopiere(vorlagen, ordner, name); !kopiert.gelungen)
            return kopiert;
    }
    if (!eingerichtet) {
        const Einrichtung markiert = legeDateiAn(
            ordner + u'/' + markierungsdatei,
            "Notenspiegel hat diesen Ordner eingerichtet. Solange diese Datei hier liegt, legt es logo.gif "
            "nicht wieder an, wenn Sie das Logo gelöscht haben.\n");
        if (!markiert.gelungen)
            return markiert;
    }
    return {true, {}};
}
