// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfdokument.h"

#include <QString>

namespace {

void pruefe(HPDF_STATUS status)
{
    if (status != HPDF_OK)
        throw PdfFehler(status, 0);
}

template<typename Zeiger>
Zeiger pruefe(Zeiger zeiger, HPDF_STATUS fehler)
{
    if (!zeiger)
        throw PdfFehler(fehler, 0);
    return zeiger;
}

} // namespace

PdfFehler::PdfFehler(HPDF_STATUS fehler, HPDF_STATUS detail)
    : std::runtime_error(QStringLiteral("Fehler der PDF-Bibliothek 0x%1 (Detail %2)")
                                 .arg(fehler, 4, 16, QChar(u'0'))
                                 .arg(detail)
                                 .toStdString())
    , fehler(fehler)
    , detail(detail)
{
}

void HPDF_STDCALL PdfDokument::wirfFehler(HPDF_STATUS fehler, HPDF_STATUS detail, void *selbst)
{
    // Otherwise every later call on the document fails, also after the exception was caught.
    if (const HPDF_Doc dokument = static_cast<PdfDokument *>(selbst)->dokument)
        HPDF_ResetError(dokument);
    throw PdfFehler(fehler, detail);
}

PdfDokument::PdfDokument()
{
    dokument = pruefe(HPDF_New(wirfFehler, this), HPDF_FAILD_TO_ALLOC_MEM);
    pruefe(HPDF_SetCompressionMode(dokument, HPDF_COMP_ALL));
}

PdfDokument::~PdfDokument()
{
    HPDF_Free(dokument);
}

void PdfDokument::neueSeite(double breiteMm, double hoeheMm)
{
    seite = pruefe(HPDF_AddPage(dokument), HPDF_INVALID_PAGE);
    pruefe(HPDF_Page_SetWidth(seite, mmInPunkt(breiteMm)));
    pruefe(HPDF_Page_SetHeight(seite, mmInPunkt(hoeheMm)));
    seitenhoeheMm = hoeheMm;
}

void PdfDokument::waehleSchrift(const char *name, const char *kodierung, double punkte)
{
    schrift = pruefe(HPDF_GetFont(dokument, name, kodierung), HPDF_INVALID_FONT_NAME);
    schriftgroesse = punkte;
}

QSize PdfDokument::ladeJpeg(const QByteArray &jpeg)
{
    // A file that is no JPEG gives NULL without a call of the handler.
    bild = pruefe(HPDF_LoadJpegImageFromMem(dokument, reinterpret_cast<const HPDF_BYTE *>(jpeg.constData()),
                                            HPDF_UINT(jpeg.size())),
                  HPDF_UNSUPPORTED_JPEG_FORMAT);
    const QSize groesse(int(HPDF_Image_GetWidth(bild)), int(HPDF_Image_GetHeight(bild)));
    if (groesse.isEmpty())
        throw PdfFehler(HPDF_UNSUPPORTED_JPEG_FORMAT, 0);
    return groesse;
}

void PdfDokument::zeichneBild(double linksMm, double obenMm, double breiteMm, double hoeheMm)
{
    pruefe(HPDF_Page_DrawImage(seite, bild, mmInPunkt(linksMm),
                               mmInPunkt(seitenhoeheMm - obenMm - hoeheMm), mmInPunkt(breiteMm),
                               mmInPunkt(hoeheMm)));
}

void PdfDokument::schreibeText(double xMm, double yMm, const QByteArray &text)
{
    pruefe(HPDF_Page_BeginText(seite));
    pruefe(HPDF_Page_SetFontAndSize(seite, schrift, schriftgroesse));
    pruefe(HPDF_Page_SetRGBFill(seite, 0, 0, 0));
    pruefe(HPDF_Page_TextOut(seite, mmInPunkt(xMm), mmInPunkt(seitenhoeheMm - yMm), text.constData()));
    pruefe(HPDF_Page_EndText(seite));
}

QByteArray PdfDokument::alsBytes()
{
    pruefe(HPDF_SaveToStream(dokument));
    QByteArray bytes(qsizetype(HPDF_GetStreamSize(dokument)), Qt::Uninitialized);
    HPDF_UINT32 gelesen = HPDF_UINT32(bytes.size());
    pruefe(HPDF_ReadFromStream(dokument, reinterpret_cast<HPDF_BYTE *>(bytes.data()), &gelesen));
    bytes.truncate(gelesen);
    return bytes;
}

QByteArrayList PdfDokument::alsTeile(const QByteArray &kopf, const QByteArray &bild)
{
    std::optional<QByteArrayList> teile = ersetzeStrom(alsBytes(), kopf, bild);
    if (!teile)
        throw PdfFehler(HPDF_INVALID_DOCUMENT, 0);
    return *teile;
}

namespace {

// The whole number written at `pos`, or -1; `ende` gets the position after its digits.
qint64 zahlBei(const QByteArray &text, qsizetype pos, qsizetype *ende)
{
    qint64 wert = 0;
    qsizetype i = pos;
    while (i < text.size() && i - pos < 12 && text.at(i) >= '0' && text.at(i) <= '9')
        wert = wert * 10 + (text.at(i++) - '0');
    *ende = i;
    return i == pos ? -1 : wert;
}

} // namespace

std::optional<QByteArrayList> ersetzeStrom(const QByteArray &pdf, const QByteArray &platzhalter,
                                           const QByteArray &bild)
{
    const QByteArray strom = "stream\r\n" + platzhalter + "\nendstream";
    const qsizetype fundstelle = pdf.indexOf(strom);
    if (platzhalter.isEmpty() || fundstelle < 0 || pdf.indexOf(strom, fundstelle + 1) >= 0)
        return std::nullopt;
    const qsizetype anfang = fundstelle + 8;
    const qsizetype ende = anfang + platzhalter.size();
    const qint64 verschiebung = bild.size() - platzhalter.size();

    // The stream's dictionary names its length as an object written after the stream.
    const qsizetype laengeVerweis = pdf.lastIndexOf("/Length ", fundstelle);
    if (laengeVerweis < 0 || pdf.lastIndexOf(" 0 obj", fundstelle) > laengeVerweis)
        return std::nullopt;
    qsizetype nach = 0;
    const qint64 laengeObjekt = zahlBei(pdf, laengeVerweis + 8, &nach);
    if (laengeObjekt < 0 || pdf.mid(nach, 4) != " 0 R")
        return std::nullopt;
    const QByteArray objektKopf = "\n" + QByteArray::number(laengeObjekt) + " 0 obj\n";
    const qsizetype objekt = pdf.indexOf(objektKopf, ende);
    if (objekt < 0)
        return std::nullopt;
    const qsizetype wertAnfang = objekt + objektKopf.size();
    qsizetype wertEnde = 0;
    if (zahlBei(pdf, wertAnfang, &wertEnde) != platzhalter.size())
        return std::nullopt;
    const QByteArray neuerWert = QByteArray::number(bild.size());
    const qint64 wertVerschiebung = neuerWert.size() - (wertEnde - wertAnfang);

    const auto neu = [&](qint64 alt) {
        qint64 versetzt = alt;
        if (alt >= ende)
            versetzt += verschiebung;
        if (alt >= wertEnde)
            versetzt += wertVerschiebung;
        return versetzt;
    };

    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    if (xref < wertEnde)
        return std::nullopt;
    QByteArray rest = pdf.mid(ende);
    const qsizetype basis = ende; // positions in rest are positions in pdf minus basis
    qsizetype i = xref + 6;
    if (zahlBei(pdf, i, &i) != 0 || pdf.at(i) != ' ')
        return std::nullopt;
    const qint64 eintraege = zahlBei(pdf, i + 1, &i);
    if (eintraege < 1 || pdf.at(i) != '\n' || i + 1 + 20 * eintraege > pdf.size())
        return std::nullopt;
    for (qint64 e = 0; e < eintraege; ++e) {
        const qsizetype zeile = i + 1 + 20 * e;
        qsizetype zahlEnde = 0;
        const qint64 alt = zahlBei(pdf, zeile, &zahlEnde);
        if (alt < 0 || zahlEnde != zeile + 10)
            return std::nullopt;
        if (pdf.at(zeile + 17) != 'n')
            continue;
        rest.replace(zeile - basis, 10, QByteArray::number(neu(alt)).rightJustified(10, '0'));
    }
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    if (startxref < xref)
        return std::nullopt;
    qsizetype startEnde = 0;
    const qint64 alterStart = zahlBei(pdf, startxref + 10, &startEnde);
    if (alterStart != xref + 1)
        return std::nullopt;
    // Replaced from the end, so that earlier positions in rest stay valid.
    rest.replace(startxref + 10 - basis, startEnde - startxref - 10, QByteArray::number(neu(alterStart)));
    rest.replace(wertAnfang - basis, wertEnde - wertAnfang, neuerWert);
    return QByteArrayList{pdf.left(anfang), bild, rest};
}
