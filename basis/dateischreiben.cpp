// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"

#include "dateifehler.h"
#include "ordner.h"
#include "schreibzugriff.h"
#include "zwischendateien.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The pieces in which bytes go to the disk: few system calls, and no whole file in memory.
constexpr qsizetype stueckGroesse = 1024 * 1024;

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
        if (bytes.size() + stueck.size() < stueckGroesse) {
            bytes.append(stueck);
            return 0;
        }
        if (const int fehler = leeren())
            return fehler;
        if (stueck.size() >= stueckGroesse)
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
    Zwischendatei &datei;
    QByteArray bytes;
};

// Compares the new bytes, piece by piece as they are written, with the file they replace.
class Vergleich
{
public:
    explicit Vergleich(const QString &pfad) : alt(pfad) { gleich = alt.open(QIODevice::ReadOnly); }

    void teil(QByteArrayView stueck)
    {
        if (gleich)
            gleich = alt.read(stueck.size()) == stueck;
    }

    bool gleichBisZumEnde() { return gleich && alt.read(1).isEmpty() && alt.error() == QFileDevice::NoError; }

private:
    QFile alt;
    bool gleich = false;
};

QString nichtAufgehoben(const QString &grund)
{
    return QStringLiteral("Die bisherige Fassung lässt sich nicht in den Ordner „%1“ legen (%2)")
            .arg(aeltereFassungen, grund);
}

// Copies `pfad` into `ordner` under its own time of change and, where two changed in the same
// minute, a number; nothing when that worked, else the reason.
std::optional<QString> kopiereAlsAeltere(const QString &pfad, const QString &ordner)
{
    const QFileInfo info(pfad);
    QFile alt(pfad);
    if (!alt.open(QIODevice::ReadOnly))
        return grundText(Fehlergrund::lesefehler);
    const QString zeit = info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH.mm"));
    const QString endung = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const auto name = [&](int nummer) {
        const QString stand = nummer == 1 ? zeit : QStringLiteral("%1, %2").arg(zeit).arg(nummer);
        return QDir(ordner).filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName(), stand, endung));
    };
    Zwischendatei kopie;
    if (const int fehler = legeAn(kopie, name(1)))
        return dateiFehlerGrund(fehler);
    while (!alt.atEnd()) {
        const QByteArray stueck = alt.read(stueckGroesse);
        if (alt.error() != QFileDevice::NoError)
            return grundText(Fehlergrund::lesefehler);
        if (const int fehler = kopie.schreibe(stueck))
            return dateiFehlerGrund(fehler);
    }
    alt.close();
    if (const int fehler = kopie.abschliessen())
        return dateiFehlerGrund(fehler);
    int fehler = 0;
    for (int nummer = 1; nummer < 1000; ++nummer) {
        fehler = kopie.nimmFreienNamen(name(nummer));
        if (!schonVorhanden(fehler))
            break;
    }
    if (fehler)
        return dateiFehlerGrund(fehler);
    sichereOrdner(name(1));
    return std::nullopt;
}

// Keeps the file the write replaces in the older versions' folder; nothing when that worked,
// else the German reason. A copy, not a move: the old file stays in its place until the new one
// replaces it, and a link there is never followed to move what it points to. A folder made for
// it goes again when the copy fails.
std::optional<QString> hebeAuf(const QString &pfad)
{
    const QString ordner = QDir(QFileInfo(pfad).path()).filePath(aeltereFassungen);
    bool neu = false;
    switch (eintragsart(ordner)) {
    case Eintragsart::ordner:
        break;
    case Eintragsart::fehlt:
        if (const std::optional<QString> grund = legeOrdnerAn(ordner))
            return nichtAufgehoben(*grund);
        neu = true;
        break;
    case Eintragsart::anderes:
    case Eintragsart::insLeere:
        return nichtAufgehoben(QStringLiteral("unter diesem Namen liegt eine Datei"));
    }
    const std::optional<QString> grund = kopiereAlsAeltere(pfad, ordner);
    if (!grund)
        return std::nullopt;
    if (neu)
        QDir().rmdir(ordner);
    return nichtAufgehoben(*grund);
}

} // namespace

std::optional<QString> schreibeDatei(const QString &pfad, const QByteArray &inhalt, Vorgaenger vorgaenger)
{
    return schreibeDatei(
            pfad,
            [&inhalt](const Teilschreiber &schreibe) -> std::optional<QString> {
                schreibe(inhalt);
                return std::nullopt;
            },
            vorgaenger);
}

std::optional<QString> schreibeDatei(const QString &pfad, const Erzeuger &erzeuge, Vorgaenger vorgaenger)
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
    const bool aufheben = vorgaenger == Vorgaenger::aufheben && alt.art == Zielstand::Art::datei;
    std::optional<Vergleich> vergleich;
    if (aufheben)
        vergleich.emplace(pfad);
    int schreibFehler = 0;
    const std::optional<QString> grund = erzeuge([&puffer, &schreibFehler, &vergleich](QByteArrayView teil) {
        if (schreibFehler == 0)
            schreibFehler = puffer.teil(teil);
        if (vergleich)
            vergleich->teil(teil);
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
    const bool anders = aufheben && !vergleich->gleichBisZumEnde();
    // Windows replaces no file that this process still holds open.
    vergleich.reset();
    if (anders) {
        if (const std::optional<QString> grund = hebeAuf(pfad))
            return grund;
    }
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
