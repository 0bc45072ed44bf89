// SPDX-License-Identifier: GPL-3.0-or-later
#include "formular.h"

#include "dateilesen.h"
#include "dateinamen.h"
#include "dateifehler.h"
#include "dateischreiben.h"
#include "formularlayout.h"
#include "pdfdokument.h"
#include "vorlage.h"

#include <QDir>
#include <QLocale>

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

// The filled-in form's page over the checked template, whose bytes it embeds as they are.
PdfSeite formularSeite(const QList<TextPlatz> &texte, const Vorlage &vorlage,
                       const QList<PdfMarke> &marken = {})
{
    const QSize aufrecht = vorlage.aufrecht();
    const QRectF rahmen(vorlageLinksMm, vorlageObenMm, vorlageBreiteMm,
                        vorlageBreiteMm * aufrecht.height() / aufrecht.width());
    return {.breiteMm = seitenbreiteMm,
            .hoeheMm = seitenhoeheMm,
            .bild = {.jpeg = vorlage.jpeg,
                     .pixel = vorlage.pixel,
                     .komponenten = vorlage.komponenten,
                     .cmykInvertiert = vorlage.cmykInvertiert,
                     .orientierung = vorlage.orientierung,
                     .rahmenMm = rahmen},
            .schriftPunkte = 12,
            .texte = texte,
            .marken = marken};
}

// The program's limit for one text: a line of the form holds about a hundred characters, so
// anything near this long is a paste gone wrong, and it is the longest string in a page's
// content that the PDF reference's implementation limits let every reader take.
constexpr qsizetype pdfTextMax = 32767;

std::optional<QString> zuLangerText(const QList<TextPlatz> &texte)
{
    for (const TextPlatz &platz : texte)
        if (platz.cp1252.size() > pdfTextMax)
            return QStringLiteral("Der Text im Feld „%1“ ist zu lang (höchstens %2 Zeichen).")
                    .arg(platz.feld, QLocale(QLocale::German).toString(pdfTextMax));
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> formularPdf(const Abgabe &abgabe, const QString &durchschnittg,
                                      const QByteArray &vorlageBytes, Ablehnung *grund)
{
    if (grund)
        *grund = Ablehnung::keinJpeg;
    const std::optional<Vorlage> vorlage = pruefeVorlageGemerkt(vorlageBytes, grund);
    if (!vorlage)
        return std::nullopt;
    QByteArray pdf;
    schreibePdf(formularSeite(formularTexte(abgabe, durchschnittg), *vorlage), [&pdf](QByteArrayView teil) {
        pdf.append(teil);
        return true;
    });
    return pdf;
}

namespace {

// Writes one page over the working folder's template: the texts and marks over it.
SpeicherErgebnis schreibeSeite(const QDir &ordner, const QString &datei, const QList<TextPlatz> &texte,
                               const QList<PdfMarke> &marken, Vorgaenger vorgaenger)
{
    // The template's bytes stay in memory once: the check reads them, the PDF embeds them.
    std::optional<Vorlage> vorlage;
    try {
        const GelesenDatei vorlageDatei = leseDatei(ordner.filePath(QStringLiteral("Formular.jpg")), vorlageGrenze);
        if (vorlageDatei.status == GelesenDatei::Status::Unlesbar && !vorlageDatei.grund.isEmpty())
            return fehlschlag(vorlageUnlesbar(vorlageDatei.grund), datei);
        Ablehnung grund = Ablehnung::keinJpeg;
        if (vorlageDatei.gelesen())
            vorlage = pruefeVorlageGemerkt(vorlageDatei.bytes, &grund);
        if (!vorlage)
            return fehlschlag(grund == Ablehnung::progressivZuGross ? progressivZuGross() : vorlageFehlt(), datei);
    } catch (const std::bad_alloc &) {
        return fehlschlag(speicherFehler(datei, arbeitsspeicherFehlt()), datei);
    }

    const PdfSeite seite = formularSeite(texte, *vorlage, marken);
    const std::optional<QString> grund = schreibeDatei(
            ordner.filePath(datei),
            [&seite](const Teilschreiber &schreibe) -> std::optional<QString> {
                try {
                    // A failed write has its reason from the checked write itself.
                    schreibePdf(seite, schreibe);
                } catch (const std::bad_alloc &) {
                    return arbeitsspeicherFehlt();
                }
                return std::nullopt;
            },
            vorgaenger);
    if (grund)
        return fehlschlag(speicherFehler(datei, *grund), datei);
    return {true, QString(), datei};
}

} // namespace

SpeicherErgebnis schreibeFormular(const Abgabe &abgabe, const QString &durchschnittg, const QString &verzeichnis)
{
    const QString datei = formularDateiname(abgabe.fach, abgabe.stufe, abgabe.kurs);
    const QList<TextPlatz> texte = formularTexte(abgabe, durchschnittg);
    if (const std::optional<QString> grund = zuLangerText(texte))
        return fehlschlag(speicherFehler(datei, *grund), datei);
    return schreibeSeite(QDir(verzeichnis), datei, texte, {}, Vorgaenger::aufheben);
}

namespace {

QList<PdfMarke> probeseitenMarken()
{
    QList<PdfMarke> marken;
    const QList<Formularpunkt> punkte = formularPunkte();
    for (qsizetype i = 0; i < punkte.size(); ++i)
        marken.append({punkte[i].xMm, punkte[i].yMm, int(i + 1)});
    return marken;
}

} // namespace

SpeicherErgebnis schreibeProbeseite(const QString &verzeichnis)
{
    return schreibeSeite(QDir(verzeichnis), probeseitenName, {}, probeseitenMarken(), Vorgaenger::ersetzen);
}
