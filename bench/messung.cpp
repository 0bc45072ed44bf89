// SPDX-License-Identifier: GPL-3.0-or-later
#include "messung.h"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include <QSaveFile>

#include <png.h>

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

bool bodenPng(const QImage &bild, const char *name)
{
    FILE *datei = std::fopen(name, "wb");
    if (!datei)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, datei);
        png_set_IHDR(png, info, bild.width(), bild.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 6);
        png_write_info(png, info);
        for (int y = 0; y < bild.height(); ++y)
            png_write_row(png, bild.constScanLine(y));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(datei) == 0 && ok;
}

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

bool schreibeRohbild(const QImage &bild, const QString &name)
{
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB888);
    QSaveFile datei(name);
    if (rgb.isNull() || !datei.open(QIODevice::WriteOnly))
        return false;
    const std::int32_t masse[2] = {rgb.width(), rgb.height()};
    datei.write(reinterpret_cast<const char *>(masse), sizeof masse);
    const qsizetype zeile = qsizetype(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y)
        datei.write(reinterpret_cast<const char *>(rgb.constScanLine(y)), zeile);
    return datei.commit();
}

QImage leseRohbild(const QString &name)
{
    QFile datei(name);
    std::int32_t masse[2] = {0, 0};
    if (!datei.open(QIODevice::ReadOnly)
        || datei.read(reinterpret_cast<char *>(masse), sizeof masse) != qint64(sizeof masse)
        || masse[0] <= 0 || masse[1] <= 0 || masse[0] > 20000 || masse[1] > 20000)
        return {};
    QImage bild(masse[0], masse[1], QImage::Format_RGB888);
    const qint64 zeile = qint64(masse[0]) * 3;
    for (int y = 0; y < bild.height(); ++y) {
        if (datei.read(reinterpret_cast<char *>(bild.scanLine(y)), zeile) != zeile)
            return {};
    }
    return bild;
}

bool bodenSpeichern(const QImage &bild)
{
    QFile vorlage(QStringLiteral("Formular.jpg"));
    if (!vorlage.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = vorlage.readAll();
    QSaveFile kopie(QStringLiteral("boden.jpg"));
    if (!kopie.open(QIODevice::WriteOnly) || kopie.write(bytes) != bytes.size() || !kopie.commit())
        return false;
    return bodenPng(bild, "boden.png");
}
