// SPDX-License-Identifier: GPL-3.0-or-later
#include "formular.h"

#include "cp1252.h"
#include "dateilesen.h"
#include "dateinamen.h"
#include "dateifehler.h"
#include "dateischreiben.h"
#include "formularlayout.h"
#include "pdfdokument.h"
#include "vorlage.h"

#include <QDir>

#include <new>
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

QString progressivZuGross()
{
    // Two bytes of coefficients per pixel and component; colour as scanners write it has
    // one and a half components' worth per pixel.
    return QStringLiteral("Das Formular konnte nicht erstellt werden: „Formular.jpg“ ist ein progressives "
                          "JPEG, das zu groß ist (höchstens %1 Millionen Bildpunkte in Farbe, %2 Millionen "
                          "in Graustufen). Bitte als normales, nicht progressives JPEG speichern.")
            .arg(vorlageKoeffizientenMax / 3 / 1'000'000)
            .arg(vorlageKoeffizientenMax / 2 / 1'000'000);
}

QString speicherFehler(const QString &datei, const QString &grund)
{
    return QStringLiteral("Das Formular „%1“ konnte nicht gespeichert werden: %2").arg(datei, grund);
}

} // namespace

std::optional<QByteArray> formularPdf(const FormularDaten &daten, const QByteArray &vorlageBytes,
                                      Ablehnung *grund)
{
    if (grund)
        *grund = Ablehnung::keinJpeg;
    const std::optional<Vorlage> vorlage = pruefeVorlageGemerkt(vorlageBytes, grund);
    if (!vorlage)
        return std::nullopt;

    PdfDokument pdf;
    QSize pixel;
    try {
        pixel = pdf.ladeJpeg(vorlage->jpeg);
    } catch (const PdfFehler &) {
        return std::nullopt;
    }
    if (pixel != vorlage->pixel)
        return std::nullopt;
    pdf.neueSeite(seitenbreiteMm, seitenhoeheMm);
    pdf.waehleSchrift("Helvetica", "WinAnsiEncoding", 12);
    pdf.zeichneBild(vorlageLinksMm, vorlageObenMm, vorlageBreiteMm,
                    vorlageBreiteMm * pixel.height() / pixel.width());
    for (const TextPlatz &platz : formularTexte(daten))
        pdf.schreibeText(platz.xMm, platz.yMm, nachCp1252(platz.text));
    return pdf.alsBytes();
}

SpeicherErgebnis schreibeFormular(const FormularDaten &daten, const QString &verzeichnis)
{
    const QString datei = formularDateiname(daten.fach, daten.stufe, daten.kurs);
    const QDir ordner(verzeichnis);

    std::optional<QByteArray> inhalt;
    try {
        const GelesenDatei vorlage = leseDatei(ordner.filePath(QStringLiteral("Formular.jpg")), vorlageGrenze);
        Ablehnung grund = Ablehnung::keinJpeg;
        if (vorlage.gelesen())
            inhalt = formularPdf(daten, vorlage.bytes, &grund);
        if (!inhalt)
            return fehlschlag(grund == Ablehnung::progressivZuGross ? progressivZuGross() : vorlageFehlt(), datei);
    } catch (const std::bad_alloc &) {
        return fehlschlag(speicherFehler(datei, arbeitsspeicherFehlt()), datei);
    } catch (const std::exception &fehler) {
        return fehlschlag(speicherFehler(datei, QString::fromStdString(fehler.what())), datei);
    }

    if (const std::optional<QString> grund = schreibeDatei(ordner.filePath(datei), *inhalt))
        return fehlschlag(speicherFehler(datei, *grund), datei);
    return {true, QString(), datei};
}
