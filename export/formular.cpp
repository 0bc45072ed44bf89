#include "cp1252.h"
#include "dateilesen.h"
#include "dateinamen.h"
#include "formularlayout.h"
#include "pdfdokument.h"
#include "speichern.h"
#include "vorlage.h"

#include <QDir>
#include <QSaveFile>

#include <optional>

namespace {

constexpr double seitenbreiteMm = 210;
constexpr double seitenhoeheMm = 297;
constexpr double vorlageLinksMm = 15;
constexpr double vorlageObenMm = 15;
constexpr double vorlageBreiteMm = 180;

SpeicherErgebnis fehlschlag(const QString &meldung, const QString &datei)
{
    return {false, meldung, datei};
}

QString vorlageFehlt()
{
    return QStringLiteral("Das Formular konnte nicht erstellt werden: „Formular.jpg“ fehlt oder ist "
                          "kein lesbares JPEG-Bild.");
}

QString speicherFehler(const QString &datei, const QString &grund)
{
    return QStringLiteral("Das Formular „%1“ konnte nicht gespeichert werden: %2").arg(datei, grund);
}

} // namespace

SpeicherErgebnis schreibeFormular(const FormularDaten &daten, const QString &verzeichnis)
{
    const QString datei = formularDateiname(daten.fach, daten.stufe, daten.kurs);
    const QDir ordner(verzeichnis);

    QByteArrayList inhalt;
    try {
        const GelesenDatei gelesen = leseDatei(ordner.filePath(QStringLiteral("Formular.jpg")), vorlageGrenze);
        const std::optional<Vorlage> vorlage = gelesen.gelesen() ? pruefeVorlage(gelesen.bytes) : std::nullopt;
        if (!vorlage)
            return fehlschlag(vorlageFehlt(), datei);

        // libharu gets only the markers: it would copy a large scan about four times.
        const QByteArray kopf = vorlage->jpeg.left(vorlage->kopf);
        PdfDokument pdf;
        QSize pixel;
        try {
            pixel = pdf.ladeJpeg(kopf);
        } catch (const PdfFehler &) {
            return fehlschlag(vorlageFehlt(), datei);
        }
        if (pixel != vorlage->pixel)
            return fehlschlag(vorlageFehlt(), datei);
        pdf.neueSeite(seitenbreiteMm, seitenhoeheMm);
        pdf.waehleSchrift("Helvetica", "WinAnsiEncoding", 12);
        pdf.zeichneBild(vorlageLinksMm, vorlageObenMm, vorlageBreiteMm,
                        vorlageBreiteMm * pixel.height() / pixel.width());
        for (const TextPlatz &platz : formularTexte(daten))
            pdf.schreibeText(platz.xMm, platz.yMm, nachCp1252(platz.text));
        inhalt = pdf.alsTeile(kopf, vorlage->jpeg);
    } catch (const std::exception &fehler) {
        return fehlschlag(speicherFehler(datei, QString::fromStdString(fehler.what())), datei);
    }

    QSaveFile ziel(ordner.filePath(datei));
    bool geschrieben = ziel.open(QIODevice::WriteOnly);
    for (const QByteArray &teil : std::as_const(inhalt))
        geschrieben = geschrieben && ziel.write(teil) == teil.size();
    if (!geschrieben || !ziel.flush() || !ziel.commit())
        return fehlschlag(speicherFehler(datei, ziel.errorString()), datei);
    return {true, QString(), datei};
}
