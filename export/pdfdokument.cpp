// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfdokument.h"

#include "formularlayout.h"

#include <QString>

#include <algorithm>
#include <cstring>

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

// The JPEG's header up to its first scan: all that libharu reads of it.
qsizetype kopfLaenge(const QByteArray &jpeg)
{
    const auto byte = [&jpeg](qsizetype i) { return i < jpeg.size() ? quint8(jpeg.at(i)) : 0; };
    qsizetype i = 2;
    while (i + 3 < jpeg.size() && byte(i) == 0xFF && byte(i + 1) != 0xDA)
        i += 2 + (byte(i + 2) << 8 | byte(i + 3));
    return std::min(i + 4, jpeg.size());
}

} // namespace

// libharu's streams as callbacks: the picture's bytes read from the document's copy, the
// finished document handed to a Teilschreiber.
struct PdfDokument::Strom
{
    static PdfDokument *von(HPDF_Stream strom) { return static_cast<PdfDokument *>(strom->attr); }

    static HPDF_STATUS HPDF_STDCALL lies(HPDF_Stream strom, HPDF_BYTE *ziel, HPDF_UINT *groesse)
    {
        PdfDokument *selbst = von(strom);
        const qsizetype rest = selbst->jpeg.size() - selbst->gelesen;
        const qsizetype n = std::min<qsizetype>(rest, *groesse);
        std::memcpy(ziel, selbst->jpeg.constData() + selbst->gelesen, size_t(n));
        selbst->gelesen += n;
        const bool ende = n < qsizetype(*groesse);
        *groesse = HPDF_UINT(n);
        return ende ? HPDF_STREAM_EOF : HPDF_OK;
    }

    static HPDF_STATUS HPDF_STDCALL suche(HPDF_Stream strom, HPDF_INT stelle, HPDF_WhenceMode bezug)
    {
        PdfDokument *selbst = von(strom);
        const qsizetype basis = bezug == HPDF_SEEK_SET ? 0 : bezug == HPDF_SEEK_CUR ? selbst->gelesen : selbst->jpeg.size();
        selbst->gelesen = std::clamp<qsizetype>(basis + stelle, 0, selbst->jpeg.size());
        return HPDF_OK;
    }

    static HPDF_INT32 HPDF_STDCALL stelle(HPDF_Stream strom) { return HPDF_INT32(von(strom)->gelesen); }

    static HPDF_UINT32 HPDF_STDCALL groesse(HPDF_Stream strom) { return HPDF_UINT32(von(strom)->jpeg.size()); }

    static HPDF_STATUS HPDF_STDCALL schreibe(HPDF_Stream strom, const HPDF_BYTE *daten, HPDF_UINT groesse)
    {
        const auto &schreibe = *static_cast<const Teilschreiber *>(strom->attr);
        if (schreibe(QByteArrayView(reinterpret_cast<const char *>(daten), qsizetype(groesse))))
            return HPDF_OK;
        // Without an error set, libharu would count the document as written.
        return HPDF_SetError(strom->error, HPDF_FILE_IO_ERROR, 0);
    }
};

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

QSize PdfDokument::ladeJpeg(const QByteArray &jpeg, bool cmykInvertiert)
{
    // libharu takes the size and colours from the header and would copy all it is given into a
    // stream of its own; it gets the header, and its stream is then replaced by one that reads
    // the bytes kept here. A file that is no JPEG gives NULL without a call of the handler.
    const qsizetype kopf = kopfLaenge(jpeg);
    bild = pruefe(HPDF_LoadJpegImageFromMem(dokument, reinterpret_cast<const HPDF_BYTE *>(jpeg.constData()),
                                            HPDF_UINT(kopf)),
                  HPDF_UNSUPPORTED_JPEG_FORMAT);
    const QSize groesse(int(HPDF_Image_GetWidth(bild)), int(HPDF_Image_GetHeight(bild)));
    if (groesse.isEmpty())
        throw PdfFehler(HPDF_UNSUPPORTED_JPEG_FORMAT, 0);
    const HPDF_Stream quelle = HPDF_CallbackReader_New(dokument->mmgr, Strom::lies, Strom::suche, Strom::stelle,
                                                       Strom::groesse, this);
    if (!quelle)
        throw PdfFehler(HPDF_FAILD_TO_ALLOC_MEM, 0);
    HPDF_Stream_Free(bild->stream);
    bild->stream = quelle;
    this->jpeg = jpeg;
    gelesen = 0;
    // libharu takes every four-component JPEG for Adobe's inverted CMYK.
    if (HPDF_Dict_GetItem(bild, "Decode", HPDF_OCLASS_ARRAY) && !cmykInvertiert)
        pruefe(HPDF_Dict_RemoveElement(bild, "Decode"));
    return groesse;
}

void PdfDokument::zeichneBild(double linksMm, double obenMm, double breiteMm, double hoeheMm, int orientierung)
{
    const Bildmatrix m = aufrechtImRahmen(orientierung, mmInPunkt(linksMm), mmInPunkt(seitenhoeheMm - obenMm - hoeheMm),
                                          mmInPunkt(breiteMm), mmInPunkt(hoeheMm));
    pruefe(HPDF_Page_GSave(seite));
    pruefe(HPDF_Page_Concat(seite, m.a, m.b, m.c, m.d, m.e, m.f));
    pruefe(HPDF_Page_ExecuteXObject(seite, bild));
    pruefe(HPDF_Page_GRestore(seite));
}

void PdfDokument::schreibeText(double xMm, double yMm, const QByteArray &text)
{
    pruefe(HPDF_Page_BeginText(seite));
    pruefe(HPDF_Page_SetFontAndSize(seite, schrift, schriftgroesse));
    pruefe(HPDF_Page_SetRGBFill(seite, 0, 0, 0));
    pruefe(HPDF_Page_TextOut(seite, mmInPunkt(xMm), mmInPunkt(seitenhoeheMm - yMm), text.constData()));
    pruefe(HPDF_Page_EndText(seite));
}

void PdfDokument::schreibe(const Teilschreiber &schreibe)
{
    // libharu writes a document into its own stream, in memory; given a stream of ours, it
    // writes into that.
    HPDF_Stream_Free(dokument->stream);
    dokument->stream = HPDF_CallbackWriter_New(dokument->mmgr, Strom::schreibe, const_cast<Teilschreiber *>(&schreibe));
    if (!dokument->stream)
        throw PdfFehler(HPDF_FAILD_TO_ALLOC_MEM, 0);
    struct Abbau
    {
        HPDF_Doc dokument;
        ~Abbau()
        {
            HPDF_Stream_Free(dokument->stream);
            dokument->stream = nullptr;
        }
    } abbau{dokument};
    pruefe(HPDF_SaveToStream(dokument));
}

QByteArray PdfDokument::alsBytes()
{
    QByteArray bytes;
    schreibe([&bytes](QByteArrayView teil) {
        bytes.append(teil);
        return true;
    });
    return bytes;
}
