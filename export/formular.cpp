#include "formular.h"

#include "cp1252.h"
#include "dateinamen.h"
#include "formularlayout.h"
#include "pdfdokument.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <optional>

namespace {

constexpr double seitenbreiteMm = 210;
constexpr double seitenhoeheMm = 297;
constexpr double vorlageLinksMm = 15;
constexpr double vorlageObenMm = 15;
constexpr double vorlageBreiteMm = 180;

// What the JPEG's markers say before its first scan: colour components and where the scan starts.
struct JpegKopf
{
    int komponenten = 0;
    qsizetype scanAnfang = -1;
};

JpegKopf jpegKopf(const QByteArray &jpeg)
{
    const auto byte = [&jpeg](qsizetype i) { return i < jpeg.size() ? quint8(jpeg.at(i)) : 0; };
    JpegKopf kopf;
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return kopf;
    qsizetype i = 2;
    while (i + 3 < jpeg.size()) {
        if (byte(i) != 0xFF)
            return kopf;
        const int marke = byte(i + 1);
        if (marke == 0xFF) {
            ++i;
            continue;
        }
        if (marke == 0x01 || (marke >= 0xD0 && marke <= 0xD7)) {
            i += 2;
            continue;
        }
        if (marke == 0xD9)
            return kopf;
        if (marke == 0xDA) {
            kopf.scanAnfang = i;
            return kopf;
        }
        const bool rahmen = marke >= 0xC0 && marke <= 0xCF && marke != 0xC4 && marke != 0xC8
                && marke != 0xCC;
        if (rahmen)
            kopf.komponenten = byte(i + 9);
        i += 2 + (byte(i + 2) << 8 | byte(i + 3));
    }
    return kopf;
}

// The template as JPEG bytes that libharu embeds as they are: a grey or RGB file unchanged,
// any other (CMYK, rotated by its EXIF data) decoded and written anew as an upright RGB JPEG.
// A file cut short has no end marker after its scans; embedding it would give a broken page.
std::optional<QByteArray> vorlageLesen(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = datei.readAll();

    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    if (leser.format() != "jpeg" || leser.size().isEmpty())
        return std::nullopt;
    const JpegKopf kopf = jpegKopf(bytes);
    if (kopf.scanAnfang < 0 || bytes.lastIndexOf("\xFF\xD9") < kopf.scanAnfang)
        return std::nullopt;

    const bool gedreht = leser.transformation() != QImageIOHandler::TransformationNone;
    if (!gedreht && (kopf.komponenten == 1 || kopf.komponenten == 3))
        return bytes;

    leser.setAutoTransform(true);
    const QImage bild = leser.read();
    if (bild.isNull())
        return std::nullopt;
    QByteArray neu;
    QBuffer ziel(&neu);
    ziel.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&ziel, "jpeg");
    schreiber.setQuality(90);
    if (!schreiber.write(bild.convertToFormat(QImage::Format_RGB888)))
        return std::nullopt;
    return neu;
}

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

    QByteArray inhalt;
    try {
        const std::optional<QByteArray> vorlage = vorlageLesen(ordner.filePath(QStringLiteral("Formular.jpg")));
        if (!vorlage)
            return fehlschlag(vorlageFehlt(), datei);

        PdfDokument pdf;
        QSize pixel;
        try {
            pixel = pdf.ladeJpeg(*vorlage);
        } catch (const PdfFehler &) {
            return fehlschlag(vorlageFehlt(), datei);
        }
        pdf.neueSeite(seitenbreiteMm, seitenhoeheMm);
        pdf.waehleSchrift("Helvetica", "WinAnsiEncoding", 12);
        pdf.zeichneBild(vorlageLinksMm, vorlageObenMm, vorlageBreiteMm,
                        vorlageBreiteMm * pixel.height() / pixel.width());
        for (const TextPlatz &platz : formularTexte(daten))
            pdf.schreibeText(platz.xMm, platz.yMm, nachCp1252(platz.text));
        inhalt = pdf.alsBytes();
    } catch (const std::exception &fehler) {
        return fehlschlag(speicherFehler(datei, QString::fromStdString(fehler.what())), datei);
    }

    QSaveFile ziel(ordner.filePath(datei));
    if (!ziel.open(QIODevice::WriteOnly) || ziel.write(inhalt) != inhalt.size() || !ziel.commit())
        return fehlschlag(speicherFehler(datei, ziel.errorString()), datei);
    return {true, QString(), datei};
}
