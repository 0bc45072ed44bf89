// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"

#include "dateifehler.h"
#include "schreibzugriff.h"
#include "zwischendateien.h"

#include <QFileInfo>

namespace {

bool schonVorhanden(int fehler)
{
    return fehlergrundVon(fehler) == Fehlergrund::schonVorhanden;
}

// Beside the target, under a name of its own.
int legeAn(Zwischendatei &zwischen, const QString &ziel)
{
    const QString ordner = QFileInfo(ziel).path();
    int fehler = 0;
    for (int versuch = 0; versuch < 100; ++versuch) {
        fehler = zwischen.anlegen(ordner, neuerZwischenname());
        if (!schonVorhanden(fehler))
            break;
    }
    return fehler;
}

// Small pieces are collected, so that a made file costs few system calls.
class Puffer
{
public:
    explicit Puffer(Zwischendatei &datei) : datei(datei) {}

    int teil(QByteArrayView stueck)
    {
        if (bytes.size() + stueck.size() < groesse) {
            bytes.append(stueck);
            return 0;
        }
        if (const int fehler = leeren())
            return fehler;
        if (stueck.size() >= groesse)
            return datei.schreibe(stueck);
        bytes.append(stueck);
        return 0;
    }

    int leeren()
    {
        const int fehler = datei.schreibe(bytes);
        bytes.clear();
        return fehler;
    }

private:
    static constexpr qsizetype groesse = 1024 * 1024;

    Zwischendatei &datei;
    QByteArray bytes;
};

} // namespace

std::optional<QString> schreibeDatei(const QString &pfad, const QByteArray &inhalt)
{
    return schreibeDatei(pfad, [&inhalt](const Teilschreiber &schreibe) -> std::optional<QString> {
        schreibe(inhalt);
        return std::nullopt;
    });
}

std::optional<QString> schreibeDatei(const QString &pfad, const Erzeuger &erzeuge)
{
    if (nameZuLang(pfad))
        return grundText(Fehlergrund::nameZuLang);
    const Zielstand alt = zielstand(pfad);
    if (alt.fehler)
        return dateiFehlerGrund(alt.fehler);
    if (alt.art == Zielstand::Art::ordner)
        return grundText(Fehlergrund::istEinOrdner);
    // Write protection on the file itself is the owner's wish, even where the folder would let
    // the program replace it.
    if (alt.schreibgeschuetzt)
        return grundText(Fehlergrund::schreibgeschuetzt);
    if (alt.festgehalten)
        return grundText(Fehlergrund::inAnderemProgrammOffen);

    Zwischendatei zwischen;
    if (const int fehler = legeAn(zwischen, pfad))
        return dateiFehlerGrund(fehler);
    if (const int fehler = alt.art == Zielstand::Art::datei ? zwischen.uebernimmRechte(alt) : 0)
        return dateiFehlerGrund(fehler);
    Puffer puffer(zwischen);
    int schreibFehler = 0;
    const std::optional<QString> grund = erzeuge([&puffer, &schreibFehler](QByteArrayView teil) {
        if (schreibFehler == 0)
            schreibFehler = puffer.teil(teil);
        return schreibFehler == 0;
    });
    if (schreibFehler != 0)
        return dateiFehlerGrund(schreibFehler);
    if (grund)
        return grund;
    if (const int fehler = puffer.leeren())
        return dateiFehlerGrund(fehler);
    if (const int fehler = zwischen.abschliessen())
        return dateiFehlerGrund(fehler);
    if (const int fehler = zwischen.ersetze(pfad, alt))
        return dateiFehlerGrund(fehler);
    sichereOrdner(pfad);
    return std::nullopt;
}

std::optional<QString> legeNeueDateiAn(const QString &pfad, const QByteArray &inhalt)
{
    if (nameZuLang(pfad))
        return grundText(Fehlergrund::nameZuLang);
    Zwischendatei zwischen;
    if (const int fehler = legeAn(zwischen, pfad))
        return dateiFehlerGrund(fehler);
    if (const int fehler = zwischen.schreibe(inhalt))
        return dateiFehlerGrund(fehler);
    if (const int fehler = zwischen.abschliessen())
        return dateiFehlerGrund(fehler);
    const int fehler = zwischen.nimmFreienNamen(pfad);
    // A file that appeared under that name meanwhile is the teacher's: it stays.
    if (schonVorhanden(fehler))
        return std::nullopt;
    if (fehler)
        return dateiFehlerGrund(fehler);
    sichereOrdner(pfad);
    return std::nullopt;
}
