// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateifehler.h"

QString grundText(Fehlergrund grund)
{
    switch (grund) {
    case Fehlergrund::datentraegerVoll:
        return QStringLiteral("Datenträger voll");
    case Fehlergrund::inAnderemProgrammOffen:
        return QStringLiteral("Die Datei ist in einem anderen Programm geöffnet (dort schließen und noch einmal "
                              "speichern)");
    case Fehlergrund::zugriffVerweigert:
        return QStringLiteral("Zugriff verweigert");
    case Fehlergrund::schreibgeschuetzt:
        return QStringLiteral("Schreibgeschützt");
    case Fehlergrund::istEinOrdner:
        return QStringLiteral("Ist ein Ordner");
    case Fehlergrund::nameZuLang:
        return QStringLiteral("Name zu lang");
    case Fehlergrund::nameUngueltig:
        return QStringLiteral("Name ungültig");
    case Fehlergrund::ordnerNichtGefunden:
        return QStringLiteral("Ordner nicht gefunden");
    case Fehlergrund::zuVieleVerknuepfungen:
        return QStringLiteral("Zu viele Verknüpfungen");
    case Fehlergrund::verknuepfungOhneZiel:
        return QStringLiteral("Verknüpfung ohne Ziel");
    case Fehlergrund::keineGewoehnlicheDatei:
        return QStringLiteral("Keine gewöhnliche Datei");
    case Fehlergrund::datentraegerfehler:
        return QStringLiteral("Lese- oder Schreibfehler des Datenträgers");
    case Fehlergrund::lesefehler:
        return QStringLiteral("Lesefehler des Datenträgers");
    case Fehlergrund::dateiZuGross:
        return QStringLiteral("Datei zu groß");
    case Fehlergrund::zuVieleOffeneDateien:
        return QStringLiteral("Zu viele offene Dateien");
    case Fehlergrund::zuWenigArbeitsspeicher:
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    case Fehlergrund::inBenutzung:
        return QStringLiteral("Datei wird gerade benutzt");
    case Fehlergrund::wirdGeschrieben:
        return QStringLiteral("Die Datei wird gerade von einem anderen Programm geschrieben");
    case Fehlergrund::schonVorhanden:
        return QStringLiteral("Datei ist schon vorhanden");
    case Fehlergrund::andererDatentraeger:
        return QStringLiteral("Anderer Datenträger");
    case Fehlergrund::laufwerkNichtBereit:
        return QStringLiteral("Laufwerk nicht bereit");
    case Fehlergrund::netzlaufwerkNichtErreichbar:
        return QStringLiteral("Netzlaufwerk nicht erreichbar");
    }
    Q_UNREACHABLE();
    return {};
}

QString dateiFehlerGrund(int fehlernummer)
{
    if (const std::optional<Fehlergrund> grund = fehlergrundVon(fehlernummer))
        return grundText(*grund);
    return QStringLiteral("Systemfehler Nr. %1").arg(fehlernummer);
}

QString arbeitsspeicherFehlt()
{
    return grundText(Fehlergrund::zuWenigArbeitsspeicher);
}
