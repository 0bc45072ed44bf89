// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Why a file operation failed, as the teacher is told it: each reason has one short German
// text, never the system's own, which would follow the desktop's language.
enum class Fehlergrund {
    datentraegerVoll,
    inAnderemProgrammOffen,
    zugriffVerweigert,
    schreibgeschuetzt,
    istEinOrdner,
    nameZuLang,
    nameUngueltig,
    ordnerNichtGefunden,
    zuVieleVerknuepfungen,
    verknuepfungOhneZiel,
    keineGewoehnlicheDatei,
    datentraegerfehler,
    lesefehler,
    dateiZuGross,
    zuVieleOffeneDateien,
    zuWenigArbeitsspeicher,
    inBenutzung,
    wirdGeschrieben,
    schonVorhanden,
    andererDatentraeger,
    laufwerkNichtBereit,
    netzlaufwerkNichtErreichbar,
};

QString grundText(Fehlergrund grund);

// The reason that the system's error number (errno, on Windows GetLastError()) stands for;
// none for a number without a reason of its own.
std::optional<Fehlergrund> fehlergrundVon(int fehlernummer);

// The German reason for a failed file operation from the system's error number; a number
// without a reason of its own is named as it is.
QString dateiFehlerGrund(int fehlernummer);

// The reason when memory runs out.
QString arbeitsspeicherFehlt();
