// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the form template on save: the PDF step against a plain copy of the template, its
// peak memory, and what libjpeg's check costs at full and at an eighth of the size.
// Usage: vorlage_messen ORDNER|scan [LAEUFE]  (ORDNER holds Formular.jpg; "scan" makes the
// 8000 × 11000 one)
#include "dateischreiben.h"
#include "formular.h"
#include "messung.h"
#include "testhilfen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <csetjmp>
#include <vector>

#include <jpeglib.h>

namespace {

qint64 statusKb(const char *feld)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : status.readAll().split('\n'))
        if (zeile.startsWith(feld))
            return zeile.mid(qstrlen(feld)).trimmed().split(' ').first().toLongLong();
    return -1;
}

void spitzeZuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A plain copy: QSaveFile, or the program's checked write, which waits for the disk.
bool kopiere(const QString &ordner, bool geprueft)
{
    QFile ein(ordner + QStringLiteral("/Formular.jpg"));
    if (!ein.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = ein.readAll();
    if (geprueft)
        return !schreibeDatei(ordner + QStringLiteral("/kopie.jpg"), bytes);
    QSaveFile aus(ordner + QStringLiteral("/kopie.jpg"));
    return aus.open(QIODevice::WriteOnly) && aus.write(bytes) == bytes.size() && aus.flush() && aus.commit();
}

struct Fang
{
    jpeg_error_mgr mgr;
    std::jmp_buf sprung;
    int warnungen = 0;
};

// Decodes every scanline at 1/nenner of the size; false on an error or a warning.
bool dekodiere(const QByteArray &jpeg, int nenner)
{
    Fang fang;
    jpeg_decompress_struct d{};
    d.err = jpeg_std_error(&fang.mgr);
    fang.mgr.error_exit = [](j_common_ptr i) { std::longjmp(reinterpret_cast<Fang *>(i->err)->sprung, 1); };
    fang.mgr.emit_message = [](j_common_ptr i, int stufe) {
        if (stufe < 0)
            ++reinterpret_cast<Fang *>(i->err)->warnungen;
    };
    jpeg_create_decompress(&d);
    static std::vector<JSAMPLE> zeile;
    if (setjmp(fang.sprung)) {
        jpeg_destroy_decompress(&d);
        return false;
    }
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char *>(jpeg.constData()), (unsigned long)jpeg.size());
    jpeg_read_header(&d, TRUE);
    d.scale_num = 1;
    d.scale_denom = JDIMENSION(nenner);
    if (nenner > 1 && d.jpeg_color_space != JCS_CMYK && d.jpeg_color_space != JCS_YCCK) {
        d.out_color_space = JCS_GRAYSCALE;
        d.dct_method = JDCT_IFAST;
        d.do_fancy_upsampling = FALSE;
    }
    jpeg_start_decompress(&d);
    zeile.resize(size_t(d.output_width) * size_t(d.output_components));
    JSAMPROW zeilen[1] = {zeile.data()};
    while (d.output_scanline < d.output_height)
        jpeg_read_scanlines(&d, zeilen, 1);
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return fang.warnungen == 0;
}

double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.empty() ? 0 : werte[werte.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: vorlage_messen ORDNER|scan [LAEUFE]\n");
        return 2;
    }
    QString ordner = QString::fromLocal8Bit(argv[1]);
    const int laeufe = argc > 2 ? std::atoi(argv[2]) : 15;
    if (ordner == QStringLiteral("scan")) {
        ordner = QDir::tempPath() + QStringLiteral("/vorlage_messen_scan");
        QDir().mkpath(ordner);
        if (!QFile::exists(ordner + QStringLiteral("/Formular.jpg")) && !schreibeGrossenScan(ordner))
            return 1;
    }
    QFile f(ordner + QStringLiteral("/Formular.jpg"));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray jpeg = f.readAll();
    f.close();

    std::vector<double> pdf, kopie, kopieGeprueft, voll, achtel;
    qint64 spitze = 0;
    QElapsedTimer uhr;
    for (int i = 0; i < laeufe; ++i) {
        uhr.start();
        if (!kopiere(ordner, false))
            return 1;
        kopie.push_back(uhr.nsecsElapsed() / 1e6);
        uhr.start();
        if (!kopiere(ordner, true))
            return 1;
        kopieGeprueft.push_back(uhr.nsecsElapsed() / 1e6);

        const qint64 davor = statusKb("VmRSS:");
        spitzeZuruecksetzen();
        uhr.start();
        const SpeicherErgebnis ergebnis = schreibeFormular(beispielAbgabe(), beispielNotenklasse, ordner);
        pdf.push_back(uhr.nsecsElapsed() / 1e6);
        spitze = std::max(spitze, statusKb("VmHWM:") - davor);
        if (!ergebnis.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(ergebnis.meldung));
            return 1;
        }
        uhr.start();
        dekodiere(jpeg, 1);
        voll.push_back(uhr.nsecsElapsed() / 1e6);
        uhr.start();
        dekodiere(jpeg, 8);
        achtel.push_back(uhr.nsecsElapsed() / 1e6);
    }
    const QByteArray halb = jpeg.left(jpeg.size() / 2) + QByteArray("\xFF\xD9", 2);
    QByteArray zufall = jpeg;
    QRandomGenerator z(11);
    for (qsizetype i = 0; i < 512; ++i)
        zufall[jpeg.size() / 2 + i] = char(z.bounded(256));

    std::printf("Vorlage %lld Bytes, %d Läufe (Median)\n", qint64(jpeg.size()), laeufe);
    std::printf("Kopie der Vorlage          %8.1f ms  (mit der Schreibfunktion des Programms %.1f ms)\n",
                median(kopie), median(kopieGeprueft));
    std::printf("erster PDF-Schritt         %8.1f ms  (%.2f× Kopie)\n", pdf.front(), pdf.front() / median(kopie));
    pdf.erase(pdf.begin());
    std::printf("PDF-Schritt, weitere       %8.1f ms  (%.2f× Kopie, %.2f× Kopie mit der Schreibfunktion)\n",
                median(pdf), median(pdf) / median(kopie), median(pdf) / median(kopieGeprueft));
    std::printf("Speicherspitze PDF-Schritt %8.1f MiB über dem Stand davor (Vorlage %.1f MiB)\n", spitze / 1024.0,
                jpeg.size() / 1048576.0);
    std::printf("libjpeg ganz dekodiert     %8.1f ms\n", median(voll));
    std::printf("libjpeg 1/8, grau, IFAST   %8.1f ms\n", median(achtel));
    std::printf("erkannt (ganz / 1/8): halb + Endmarke %s / %s, Zufall im Scan %s / %s\n",
                dekodiere(halb, 1) ? "nein" : "ja", dekodiere(halb, 8) ? "nein" : "ja",
                dekodiere(zufall, 1) ? "nein" : "ja", dekodiere(zufall, 8) ? "nein" : "ja");
    return 0;
}
