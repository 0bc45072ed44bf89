// SPDX-License-Identifier: GPL-3.0-or-later
#include "messung.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <utility>

#include <png.h>
#include <zlib.h>

qint64 jetztNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

namespace {

// One "Feld: wert kB" line of /proc/<pid>/status, in KiB; -1 when it is missing.
qint64 statusKb(const QString &prozess, const QByteArray &feld)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(prozess));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : status.readAll().split('\n')) {
        if (zeile.startsWith(feld + ':')) {
            const QList<QByteArray> teile = zeile.simplified().split(' ');
            if (teile.size() >= 2)
                return teile.at(1).toLongLong();
        }
    }
    return -1;
}

void anhaengen(png_structp png, png_bytep daten, png_size_t laenge)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(daten),
                                                            qsizetype(laenge));
}

void nichts(png_structp) { }

} // namespace

qint64 spitzenspeicherKb()
{
    return statusKb(QStringLiteral("self"), "VmHWM");
}

void berichte(const char *name, qint64 wert)
{
    std::printf("%s %lld\n", name, static_cast<long long>(wert));
    std::fflush(stdout);
}

void berichte(const char *name, const QString &zusatz, qint64 wert)
{
    std::printf("%s %s %lld\n", name, qPrintable(zusatz), static_cast<long long>(wert));
    std::fflush(stdout);
}

void berichteSpeicherarten()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &zeile : status.readAll().split('\n')) {
        for (const char *art : {"VmRSS", "RssAnon", "RssFile", "RssShmem"}) {
            if (zeile.startsWith(QByteArray(art) + ':')) {
                const QList<QByteArray> teile = zeile.simplified().split(' ');
                if (teile.size() >= 2)
                    berichte("art_kb", QString::fromLatin1(art), teile.at(1).toLongLong());
            }
        }
    }
}

qint64 xServerKb()
{
    const QByteArray pid = qgetenv("NOTENSPIEGEL_XSERVER_PID");
    if (pid.isEmpty())
        return -1;
    return statusKb(QString::fromLatin1(pid), "VmRSS");
}

void berichteXServer()
{
    QGuiApplication::sync();
    berichte("xserver_kb", xServerKb());
}

MessAnwendung::MessAnwendung(int &argc, char **argv) : QApplication(argc, argv) { }

void MessAnwendung::beobachte(std::function<bool(const QWidget *)> neuPasst,
                              std::function<void()> neuDanach)
{
    passt = std::move(neuPasst);
    danach = std::move(neuDanach);
    kandidat = nullptr;
    malereignis = false;
    fertigNs = 0;
}

void MessAnwendung::beobachte(QWidget *fenster, std::function<void()> neuDanach)
{
    beobachte([fenster](const QWidget *w) { return w == fenster; }, std::move(neuDanach));
}

bool MessAnwendung::warteAufMalen(int ms)
{
    if (gemalt())
        return true;
    QEventLoop schleife;
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
    frist.start(ms);
    warteschleife = &schleife;
    schleife.exec();
    warteschleife = nullptr;
    return gemalt();
}

void MessAnwendung::ruhe(int ms)
{
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

bool MessAnwendung::notify(QObject *empfaenger, QEvent *ereignis)
{
    const QEvent::Type art = ereignis->type();
    if (passt && !fertigNs && art == QEvent::Paint && empfaenger->isWidgetType()) {
        QWidget *fenster = static_cast<QWidget *>(empfaenger)->window();
        if (!kandidat && passt(fenster))
            kandidat = fenster;
        if (fenster == kandidat)
            malereignis = true;
    }
    // Painted means: the paint events of the window's widgets were delivered and the expose or
    // update of the window that caused them has returned, so the backing store went to the X
    // server. Checked before the delivery: the receiver may be gone after it.
    const bool vomFenster = kandidat && art != QEvent::Paint
            && (empfaenger == kandidat.data() || empfaenger == kandidat->windowHandle());
    const bool ergebnis = QApplication::notify(empfaenger, ereignis);
    if (vomFenster && malereignis && !fertigNs && kandidat && kandidat->windowHandle()
        && kandidat->windowHandle()->isExposed()) {
        fertigNs = jetztNs();
        if (danach)
            danach();
        if (warteschleife)
            warteschleife->quit();
    }
    return ergebnis;
}

bool schreibeGrossenScan(const QString &ordner)
{
    QImage scan(8000, 11000, QImage::Format_RGB888);
    QRandomGenerator zufall(15);
    QList<quint32> rauschen(scan.bytesPerLine() / 4 + 1);
    for (int y = 0; y < scan.height(); ++y) {
        zufall.fillRange(rauschen.data(), rauschen.size());
        const auto *r = reinterpret_cast<const uchar *>(rauschen.constData());
        uchar *zeile = scan.scanLine(y);
        for (qsizetype i = 0; i < scan.bytesPerLine(); ++i)
            zeile[i] = uchar(192 + (r[i] & 0x3f));
    }
    QImageWriter schreiber(ordner + QStringLiteral("/Formular.jpg"), "jpeg");
    schreiber.setQuality(80);
    return schreiber.write(scan);
}

const QList<PngArt> &pngArten()
{
    static const QList<PngArt> arten = [] {
        QList<PngArt> liste;
        const std::pair<const char *, int> filter[] = {{"keiner", PNG_FILTER_NONE}, {"Sub", PNG_FILTER_SUB},
                                                       {"Up", PNG_FILTER_UP}, {"Paeth", PNG_FILTER_PAETH},
                                                       {"alle", PNG_ALL_FILTERS}};
        for (const auto &[stufe, strategie, wort] :
             {std::tuple{1, Z_DEFAULT_STRATEGY, "Stufe 1"}, std::tuple{2, Z_DEFAULT_STRATEGY, "Stufe 2"},
              std::tuple{3, Z_DEFAULT_STRATEGY, "Stufe 3"}, std::tuple{4, Z_DEFAULT_STRATEGY, "Stufe 4"},
              std::tuple{5, Z_DEFAULT_STRATEGY, "Stufe 5"}, std::tuple{1, Z_RLE, "Z_RLE"}}) {
            for (const auto &[filtername, f] : filter) {
                liste << PngArt{QStringLiteral("%1, Filter %2").arg(QLatin1String(wort), QLatin1String(filtername)),
                                stufe, strategie, f};
                if (f == PNG_FILTER_NONE && strategie != Z_RLE)
                    liste << PngArt{QStringLiteral("%1 mem 9, Filter %2").arg(QLatin1String(wort), QLatin1String(filtername)),
                                    stufe, strategie, f, 9};
            }
        }
        liste << PngArt{QStringLiteral("Stufe 6, Filter keiner"), 6, Z_DEFAULT_STRATEGY, PNG_FILTER_NONE}
              << PngArt{QStringLiteral("Stufe 6, Filter alle"), 6, Z_DEFAULT_STRATEGY, PNG_ALL_FILTERS};
        return liste;
    }();
    return arten;
}

QByteArray pngMit(const QImage &rgb, const PngArt &art)
{
    QByteArray bytes;
    bytes.reserve(rgb.sizeInBytes() / 8);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Set between setjmp and a longjmp of libpng's: volatile, so that it survives the jump.
    volatile bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &bytes, anhaengen, nichts);
        png_set_IHDR(png, info, png_uint_32(rgb.width()), png_uint_32(rgb.height()), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, art.filter);
        png_set_compression_level(png, art.stufe);
        png_set_compression_strategy(png, art.strategie);
        png_set_compression_mem_level(png, art.speicher);
        png_write_info(png, info);
        for (int y = 0; y < rgb.height(); ++y)
            png_write_row(png, rgb.constScanLine(y));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok ? bytes : QByteArray();
}

QByteArray pngMitQt(const QImage &bild)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    return bild.save(&puffer, "PNG") ? bytes : QByteArray();
}

double pngMs(const QImage &rgb, const PngArt &art, int mal)
{
    QList<double> zeiten;
    for (int i = 0; i < mal; ++i) {
        const qint64 beginn = jetztNs();
        if (pngMit(rgb, art).isEmpty())
            return -1;
        zeiten << (jetztNs() - beginn) / 1e6;
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten.at(zeiten.size() / 2);
}

int schnellstePngArt(const QImage &rgb)
{
    const qsizetype grenze = pngMitQt(rgb).size();
    int beste = -1;
    double besteMs = 0;
    for (qsizetype i = 0; i < pngArten().size(); ++i) {
        const QByteArray png = pngMit(rgb, pngArten().at(i));
        if (png.isEmpty() || png.size() > grenze)
            continue;
        const double ms = pngMs(rgb, pngArten().at(i), 5);
        if (beste < 0 || ms < besteMs) {
            beste = int(i);
            besteMs = ms;
        }
    }
    return beste;
}

bool schreibeRohbild(const QImage &bild, int pngArt, const QString &name)
{
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB888);
    QSaveFile datei(name);
    if (rgb.isNull() || !datei.open(QIODevice::WriteOnly))
        return false;
    const std::int32_t masse[3] = {rgb.width(), rgb.height(), pngArt};
    datei.write(reinterpret_cast<const char *>(masse), sizeof masse);
    const qsizetype zeile = qsizetype(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y)
        datei.write(reinterpret_cast<const char *>(rgb.constScanLine(y)), zeile);
    return datei.commit();
}

QImage leseRohbild(const QString &name, int *pngArt)
{
    QFile datei(name);
    std::int32_t masse[3] = {0, 0, -1};
    if (!datei.open(QIODevice::ReadOnly)
        || datei.read(reinterpret_cast<char *>(masse), sizeof masse) != qint64(sizeof masse)
        || masse[0] <= 0 || masse[1] <= 0 || masse[0] > 20000 || masse[1] > 20000 || masse[2] < 0
        || masse[2] >= pngArten().size())
        return {};
    *pngArt = masse[2];
    QImage bild(masse[0], masse[1], QImage::Format_RGB888);
    const qint64 zeile = qint64(masse[0]) * 3;
    for (int y = 0; y < bild.height(); ++y) {
        if (datei.read(reinterpret_cast<char *>(bild.scanLine(y)), zeile) != zeile)
            return {};
    }
    return bild;
}

bool bodenSpeichern(const QImage &bild, const PngArt &art)
{
    QFile vorlage(QStringLiteral("Formular.jpg"));
    if (!vorlage.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = vorlage.readAll();
    QSaveFile kopie(QStringLiteral("boden.jpg"));
    if (!kopie.open(QIODevice::WriteOnly) || kopie.write(bytes) != bytes.size() || !kopie.commit())
        return false;
    const QByteArray png = pngMit(bild, art);
    FILE *datei = std::fopen("boden.png", "wb");
    if (!datei)
        return false;
    const bool ok = !png.isEmpty() && std::fwrite(png.constData(), 1, size_t(png.size()), datei) == size_t(png.size());
    return std::fclose(datei) == 0 && ok;
}

QImage bodenAufnahme(QWidget *fenster, QSize groesse)
{
    QScreen *bildschirm = fenster->screen();
    return bildschirm ? bildschirm->grabWindow(fenster->winId(), 0, 0, groesse.width(), groesse.height()).toImage()
                      : QImage();
}

bool bodenEingaben(const QByteArray &bytes)
{
    QSaveFile datei(QStringLiteral("boden.txt"));
    return datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size() && datei.commit();
}
