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
#include <QLocale>

#include <memory>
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

// The template is there, but the system refuses to hand it over: a program holding it, no rights.
QString vorlageUnlesbar(const QString &grund)
{
    return QStringLiteral("Das Formular konnte nicht erstellt werden: „Formular.jpg“ lässt sich nicht lesen: %1.")
            .arg(grund);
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

// The filled-in form over the checked template; its picture reads the template's bytes only
// when the document is written.
std::unique_ptr<PdfDokument> formularDokument(const QList<TextPlatz> &texte, const Vorlage &vorlage)
{
    auto pdf = std::make_unique<PdfDokument>();
    try {
        if (pdf->ladeJpeg(vorlage.jpeg, vorlage.cmykInvertiert) != vorlage.pixel)
            return nullptr;
    } catch (const PdfFehler &) {
        return nullptr;
    }
    pdf->neueSeite(seitenbreiteMm, seitenhoeheMm);
    pdf->waehleSchrift("Helvetica", "WinAnsiEncoding", 12);
    const QSize aufrecht = vorlage.aufrecht();
    pdf->zeichneBild(vorlageLinksMm, vorlageObenMm, vorlageBreiteMm,
                     vorlageBreiteMm * aufrecht.height() / aufrecht.width(), vorlage.orientierung);
    for (const TextPlatz &platz : texte)
        pdf->schreibeText(platz.xMm, platz.yMm, nachCp1252(platz.text));
    return pdf;
}

// libharu writes no text line of more than this many bytes.
constexpr qsizetype pdfTextMax = 65535;

std::optional<QString> zuLangerText(const QList<TextPlatz> &texte)
{
    for (const TextPlatz &platz : texte)
        if (nachCp1252(platz.text).size() > pdfTextMax)
            return QStringLiteral("Der Text im Feld „%1“ ist zu lang (höchstens %2 Zeichen).")
                    .arg(platz.feld, QLocale(QLocale::German).toString(pdfTextMax));
    return std::nullopt;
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
    const std::unique_ptr<PdfDokument> pdf = formularDokument(formularTexte(daten), *vorlage);
    if (!pdf)
        return std::nullopt;
    return pdf->alsBytes();
}

SpeicherErgebnis schreibeFormular(const FormularDaten &daten, const QString &verzeichnis)
{
    const QString datei = formularDateiname(daten.fach, daten.stufe, daten.kurs);
    const QDir ordner(verzeichnis);
    const QList<TextPlatz> texte = formularTexte(daten);
    if (const std::optional<QString> grund = zuLangerText(texte))
        return fehlschlag(speicherFehler(datei, *grund), datei);

    std::unique_ptr<PdfDokument> pdf;
    try {
        // The template's bytes stay in memory once: the check reads them, the PDF embeds them.
        const GelesenDatei vorlageDatei = leseDatei(ordner.filePath(QStringLiteral("Formular.jpg")), vorlageGrenze);
        Ablehnung grund = Ablehnung::keinJpeg;
        std::optional<Vorlage> vorlage;
        if (vorlageDatei.gelesen())
            vorlage = pruefeVorlageGemerkt(vorlageDatei.bytes, &grund);
        if (vorlage)
            pdf = formularDokument(texte, *vorlage);
        if (vorlageDatei.status == GelesenDatei::Status::Unlesbar && !vorlageDatei.grund.isEmpty())
            return fehlschlag(vorlageUnlesbar(vorlageDatei.grund), datei);
        if (!pdf)
            return fehlschlag(grund == Ablehnung::progressivZuGross ? progressivZuGross() : vorlageFehlt(), datei);
    } catch (const std::bad_alloc &) {
        return fehlschlag(speicherFehler(datei, arbeitsspeicherFehlt()), datei);
    } catch (const std::exception &fehler) {
        return fehlschlag(speicherFehler(datei, QString::fromStdString(fehler.what())), datei);
    }

    const std::optional<QString> grund = schreibeDatei(ordner.filePath(datei), [&pdf](const Teilschreiber &schreibe)
                                                                                -> std::optional<QString> {
        try {
            pdf->schreibe(schreibe);
        } catch (const std::bad_alloc &) {
            return arbeitsspeicherFehlt();
        } catch (const std::exception &fehler) {
            return QString::fromStdString(fehler.what());
        }
        return std::nullopt;
    }, Vorgaenger::aufheben);
    if (grund)
        return fehlschlag(speicherFehler(datei, *grund), datei);
    return {true, QString(), datei};
}
