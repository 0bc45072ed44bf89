// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// What the checked write needs of the system. Each step that can fail gives the system's error
// number (errno, on Windows GetLastError()), 0 when it worked.

// What stands under the target's name before the write.
struct Zielstand
{
    // anderes: a link (also one to a folder on POSIX), a FIFO, a socket or a device, which the
    // write replaces and never writes into; ordnerverknuepfung: a Windows link or junction to a folder.
    enum class Art { fehlt, datei, ordner, ordnerverknuepfung, anderes };
    Art art = Art::fehlt;
    bool schreibgeschuetzt = false; // a datei that its owner keeps from being changed
    bool festgehalten = false;      // a datei another program holds open so that it can't be replaced
    unsigned rechte = 0;            // a datei's POSIX access bits, which its replacement takes over
    int fehler = 0;                 // when the name couldn't be asked
};

Zielstand zielstand(const QString &pfad);

// Whether the target's last part is longer than the system's file systems allow, so that it can
// never be created; where the system tells that itself, never.
bool nameZuLang(const QString &pfad);

// Makes a finished rename survive a power cut: the folder's entry is on the disk too.
void sichereOrdner(const QString &ziel);

// The temporary file of one write: open while it is written, and removed unless it was given
// the target's name.
class Zwischendatei
{
public:
    Zwischendatei() = default;
    ~Zwischendatei();
    Zwischendatei(const Zwischendatei &) = delete;
    Zwischendatei &operator=(const Zwischendatei &) = delete;

    // Creates the file `name` in `ordner` only where no entry of that name exists, never
    // following a link planted there.
    int anlegen(const QString &ordner, const QString &name);
    int uebernimmRechte(const Zielstand &alt);
    int schreibe(QByteArrayView bytes);
    // Flushed to the disk and closed: a full disk may only show when the data reach it, and on
    // network drives at close.
    int abschliessen();
    // Gives the closed file the target's name, in place of what stood there.
    int ersetze(const QString &ziel, const Zielstand &alt);
    // Gives the closed file the target's name only while no entry has it.
    int nimmFreienNamen(const QString &ziel);

private:
    QString pfad;       // empty once the file bears the target's name
    qintptr griff = -1; // the descriptor or handle while open
};
