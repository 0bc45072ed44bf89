// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the whole template path: bytes of "Formular.jpg" → the libjpeg check → the PDF written
// around the template. An accepted template must give a PDF whose
// cross-references and embedded picture are right; a refused one nothing.
#include "fuzztext.h"
#include "formular.h"
#include "testhilfen.h"
#include "vorlage.h"

#include <exception>

namespace {

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.left(64).toHex());
}

// Every object the cross-reference table names starts at its offset, and startxref finds it.
bool querverweiseStimmen(const QByteArray &pdf)
{
    const qsizetype xref = pdf.lastIndexOf("\nxref\n0 ") + 1;
    if (xref <= 0 || !pdf.endsWith("startxref\n" + QByteArray::number(xref) + "\n%%EOF\n"))
        return false;
    qsizetype zeile = pdf.indexOf('\n', xref + 5) + 1;
    const qint64 anzahl = pdf.mid(xref + 7, zeile - xref - 8).toLongLong();
    for (qint64 n = 0; n < anzahl; ++n, zeile += 20) {
        const QByteArray eintrag = pdf.mid(zeile, 20);
        if (eintrag.size() != 20)
            return false;
        if (eintrag.at(17) != 'n')
            continue;
        const QByteArray kopf = QByteArray::number(n) + " 0 obj\n";
        if (pdf.mid(eintrag.left(10).toLongLong(), kopf.size()) != kopf)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *roh, size_t groesse)
{
    const QByteArray bytes(reinterpret_cast<const char *>(roh), qsizetype(groesse));
    std::optional<QByteArray> pdf;
    try {
        pdf = formularPdf(beispielAbgabe(), beispielNotenklasse, bytes);
    } catch (const std::exception &fehler) {
        PRUEFE(!"formularPdf wirft", hex(bytes) + QString::fromUtf8(fehler.what()));
    }
    const std::optional<Vorlage> vorlage = pruefeVorlage(bytes);
    PRUEFE(pdf.has_value() == vorlage.has_value(), hex(bytes));
    if (!pdf)
        return 0;

    PRUEFE(pdf->count("stream\r\n" + vorlage->jpeg + "\nendstream") == 1, hex(bytes));
    PRUEFE(vorlage->pixel.width() >= vorlageSeiteMin && vorlage->pixel.width() <= vorlageSeiteMax, hex(bytes));
    PRUEFE(vorlage->pixel.height() >= vorlageSeiteMin && vorlage->pixel.height() <= vorlageSeiteMax, hex(bytes));
    PRUEFE(vorlage->unveraendert == (vorlage->jpeg == bytes), hex(bytes));
    PRUEFE(querverweiseStimmen(*pdf), hex(bytes));
    // What is embedded passes the check itself, as it is.
    const std::optional<Vorlage> nochmal = pruefeVorlage(vorlage->jpeg);
    PRUEFE(nochmal && nochmal->unveraendert && nochmal->pixel == vorlage->pixel, hex(bytes));
    return 0;
}
