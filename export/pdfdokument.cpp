// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfdokument.h"

#include <array>

namespace {

// Five decimals, as many as readers keep: far below a printer's dot.
QByteArray zahl(double wert)
{
    QByteArray text = QByteArray::number(wert, 'f', 5);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

// A literal string: the parentheses and the backslash escaped, every byte outside printable
// ASCII as three octal digits, so that no reader's line-end rule can touch it.
QByteArray pdfText(const QByteArray &bytes)
{
    QByteArray text;
    text.reserve(bytes.size() + 2);
    text += '(';
    for (const char zeichen : bytes) {
        const auto byte = quint8(zeichen);
        if (zeichen == '(' || zeichen == ')' || zeichen == '\\') {
            text += '\\';
            text += zeichen;
        } else if (byte < 0x20 || byte > 0x7E) {
            text += '\\';
            text += char('0' + (byte >> 6));
            text += char('0' + ((byte >> 3) & 7));
            text += char('0' + (byte & 7));
        } else {
            text += zeichen;
        }
    }
    text += ')';
    return text;
}

QByteArray farbraum(int komponenten)
{
    switch (komponenten) {
    case 1: return "/DeviceGray";
    case 4: return "/DeviceCMYK";
    default: return "/DeviceRGB";
    }
}

// The cross's arms 2 mm long each way, the disc of 1.9 mm radius above right of the point.
QByteArray markeZeichnen(const PdfMarke &marke, double seitenhoeheMm)
{
    const double x = mmInPunkt(marke.xMm);
    const double y = mmInPunkt(seitenhoeheMm - marke.yMm);
    const double arm = mmInPunkt(2);
    const double r = mmInPunkt(1.9);
    const double mx = x + mmInPunkt(2.6);
    const double my = y + mmInPunkt(3.2);
    // A circle of four Bezier quarters; 0.5523 puts their control points on the tangents.
    const double k = 0.5523 * r;
    QByteArray text = "q\n0.8 0.1 0.15 RG 0.8 0.1 0.15 rg 0.7 w\n" + zahl(x - arm) + ' ' + zahl(y) + " m "
            + zahl(x + arm) + ' ' + zahl(y) + " l " + zahl(x) + ' ' + zahl(y - arm) + " m " + zahl(x) + ' '
            + zahl(y + arm) + " l S\n" + zahl(mx + r) + ' ' + zahl(my) + " m\n";
    const std::array<std::array<double, 6>, 4> viertel{{
            {mx + r, my + k, mx + k, my + r, mx, my + r},
            {mx - k, my + r, mx - r, my + k, mx - r, my},
            {mx - r, my - k, mx - k, my - r, mx, my - r},
            {mx + k, my - r, mx + r, my - k, mx + r, my},
    }};
    for (const auto &b : viertel)
        text += zahl(b[0]) + ' ' + zahl(b[1]) + ' ' + zahl(b[2]) + ' ' + zahl(b[3]) + ' ' + zahl(b[4]) + ' '
                + zahl(b[5]) + " c\n";
    const QByteArray nummer = QByteArray::number(marke.nummer);
    // Helvetica's digits are 0.556 em wide: centred in the disc, 7 points high.
    const double groesse = 7;
    const double breite = 0.556 * groesse * nummer.size();
    text += "f\nBT\n/F1 " + zahl(groesse) + " Tf\n1 1 1 rg\n1 0 0 1 " + zahl(mx - breite / 2) + ' '
            + zahl(my - 0.36 * groesse) + " Tm\n(" + nummer + ") Tj\nET\nQ\n";
    return text;
}

QByteArray inhalt(const PdfSeite &seite)
{
    const PdfBild &bild = seite.bild;
    const QRectF &r = bild.rahmenMm;
    const Bildmatrix m = aufrechtImRahmen(bild.orientierung, mmInPunkt(r.left()),
                                          mmInPunkt(seite.hoeheMm - r.bottom()), mmInPunkt(r.width()),
                                          mmInPunkt(r.height()));
    QByteArray text = "q\n" + zahl(m.a) + ' ' + zahl(m.b) + ' ' + zahl(m.c) + ' ' + zahl(m.d) + ' ' + zahl(m.e)
            + ' ' + zahl(m.f) + " cm\n/Im1 Do\nQ\nBT\n/F1 " + zahl(seite.schriftPunkte) + " Tf\n0 0 0 rg\n";
    for (const TextPlatz &platz : seite.texte)
        text += "1 0 0 1 " + zahl(mmInPunkt(platz.xMm)) + ' ' + zahl(mmInPunkt(seite.hoeheMm - platz.yMm)) + " Tm\n"
                + pdfText(platz.cp1252) + " Tj\n";
    text += "ET\n";
    for (const PdfMarke &marke : seite.marken)
        text += markeZeichnen(marke, seite.hoeheMm);
    return text;
}

} // namespace

bool schreibePdf(const PdfSeite &seite, const Teilschreiber &schreibe)
{
    // Objects 1 to 7; the picture's stream is the sixth, its length the seventh.
    constexpr int objekte = 7;
    std::array<qint64, objekte + 1> stellen{};
    qint64 geschrieben = 0;
    const auto objekt = [&](QByteArray &ziel, int nummer) {
        stellen[nummer] = geschrieben + ziel.size();
        ziel += QByteArray::number(nummer) + " 0 obj\n";
    };

    const PdfBild &bild = seite.bild;
    const QByteArray seiteninhalt = inhalt(seite);
    // The comment of four bytes above 127 tells programs that the file is binary.
    QByteArray kopf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    objekt(kopf, 1);
    kopf += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    objekt(kopf, 2);
    kopf += "<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n";
    objekt(kopf, 3);
    kopf += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + zahl(mmInPunkt(seite.breiteMm)) + ' '
            + zahl(mmInPunkt(seite.hoeheMm))
            + "] /Resources << /Font << /F1 4 0 R >> /XObject << /Im1 6 0 R >> >> /Contents 5 0 R >>\nendobj\n";
    objekt(kopf, 4);
    kopf += "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n";
    objekt(kopf, 5);
    kopf += "<< /Length " + QByteArray::number(seiteninhalt.size()) + " >>\nstream\n" + seiteninhalt
            + "\nendstream\nendobj\n";
    objekt(kopf, 6);
    kopf += "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(bild.pixel.width()) + " /Height "
            + QByteArray::number(bild.pixel.height()) + " /ColorSpace " + farbraum(bild.komponenten)
            + " /BitsPerComponent 8 /Filter /DCTDecode"
            + (bild.cmykInvertiert ? " /Decode [1 0 1 0 1 0 1 0]" : "") + " /Length 7 0 R >>\nstream\r\n";
    if (!schreibe(kopf) || !schreibe(bild.jpeg))
        return false;
    geschrieben = kopf.size() + bild.jpeg.size();

    QByteArray fuss = "\nendstream\nendobj\n";
    objekt(fuss, 7);
    fuss += QByteArray::number(bild.jpeg.size()) + "\nendobj\n";
    const qint64 tabelle = geschrieben + fuss.size();
    fuss += "xref\n0 " + QByteArray::number(objekte + 1) + "\n0000000000 65535 f\r\n";
    for (int nummer = 1; nummer <= objekte; ++nummer)
        fuss += QByteArray::number(stellen[nummer]).rightJustified(10, '0') + " 00000 n\r\n";
    fuss += "trailer\n<< /Size " + QByteArray::number(objekte + 1) + " /Root 1 0 R >>\nstartxref\n"
            + QByteArray::number(tabelle) + "\n%%EOF\n";
    return schreibe(fuss);
}
