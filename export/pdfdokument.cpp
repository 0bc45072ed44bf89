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
