// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"

#include "dateifehler.h"
#include "schreibzugriff.h"
#include "zwischendateien.h"

#include "ordner.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <variant>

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

// Only the file itself moves into the older versions, never what a link points to: Wine, for one,
// moves a Unix link's target when asked to move the link, and sees the link as a plain file.
bool keinLink(const QString &pfad)
{
    const QFileInfo info(pfad);
    const QString gefunden = QFileInfo(info.canonicalFilePath()).fileName();
    return !info.isSymLink() && gefunden.compare(info.fileName(), Qt::CaseInsensitive) == 0;
}

QString nichtAufgehoben(const QString &grund)
{
    return QStringLiteral("Die bisherige Fassung lässt sich nicht in den Ordner „%1“ verschieben (%2)")
            .arg(aeltereFassungen, grund);
}

// Moves the file the write replaces into the older versions' folder, under its own time of
// change and, where two changed in the same minute, a number; gives the new name or the reason.
std::variant<QString, QString> hebeAuf(const QString &pfad)
{
    const QFileInfo info(pfad);
    const QString ordner = QDir(info.path()).filePath(aeltereFassungen);
    switch (eintragsart(ordner)) {
    case Eintragsart::ordner:
        break;
    case Eintragsart::fehlt:
        if (const std::optional<QString> grund = legeOrdnerAn(ordner))
            return std::variant<QString, QString>(std::in_place_index<1>, nichtAufgehoben(*grund));
        break;
    case Eintragsart::anderes:
    case Eintragsart::insLeere:
        return std::variant<QString, QString>(std::in_place_index<1>,
                                              nichtAufgehoben(QStringLiteral("unter diesem Namen liegt eine Datei")));
    }
    const QString zeit = info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH.mm"));
    const QString endung = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    int fehler = 0;
    for (int nummer = 1; nummer < 1000; ++nummer) {
        const QString stand = nummer == 1 ? zeit : QStringLiteral("%1, %2").arg(zeit).arg(nummer);
        const QString ziel =
                QDir(ordner).filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName(), stand, endung));
        fehler = verschiebeAufFreienNamen(pfad, ziel);
        if (fehler == 0) {
            sichereOrdner(ziel);
            return std::variant<QString, QString>(std::in_place_index<0>, ziel);
        }
        if (!schonVorhanden(fehler))
            break;
    }
    return std::variant<QString, QString>(std::in_place_index<1>, nichtAufgehoben(dateiFehlerGrund(fehler)));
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
    const bool aufheben = vorgaenger == Vorgaenger::aufheben && alt.art == Zielstand::Art::datei && keinLink(pfad);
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
    // Windows moves no file that this process still holds open.
    vergleich.reset();
    QString aufgehoben;
    if (anders) {
        std::variant<QString, QString> ort = hebeAuf(pfad);
        if (ort.index() == 1)
            return std::get<1>(ort);
        aufgehoben = std::get<0>(ort);
    }
    if (const int fehler = zwischen.ersetze(pfad, alt)) {
        // The kept version goes back to its name, which nothing but this write had taken.
        if (!aufgehoben.isEmpty())
            verschiebeAufFreienNamen(aufgehoben, pfad);
        return dateiFehlerGrund(fehler);
    }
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
