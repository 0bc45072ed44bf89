// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QByteArray>
#include <QList>

#include <functional>

class QEventLoop;

// Nanoseconds on the system-wide monotonic clock, comparable between processes.
qint64 jetztNs();

// Peak resident set size of this process in KiB, its own VmHWM: ru_maxrss of a spawned
// process starts from its parent's peak.
qint64 spitzenspeicherKb();

// One line "name wert" on standard output, the protocol between a measured process and
// the benchmark driver.
void berichte(const char *name, qint64 wert);
void berichte(const char *name, const QString &zusatz, qint64 wert);
// The resident memory by kind from /proc (VmRSS, RssAnon, RssFile, RssShmem), in KiB.
void berichteSpeicherarten();

// Resident memory of the X server whose process id scripts/bench puts into
// NOTENSPIEGEL_XSERVER_PID, in KiB; -1 when it is not known.
qint64 xServerKb();
// Waits until the X server has handled every request, then reports xServerKb() as "xserver_kb".
void berichteXServer();

// Writes ORDNER/Formular.jpg: an 8000 × 11000 scan, about 25 MB, with the grain of paper at
// 1000 dpi (noise that JPEG can't squeeze away), the same for every run.
bool schreibeGrossenScan(const QString &ordner);

// One way of writing an 8-bit RGB PNG with libpng: zlib level and strategy, and the row filters.
struct PngArt
{
    QString name;
    int stufe;
    int strategie;
    int filter;
    int speicher = 8;
};

// Every way the floors and the PNG measurement choose from: levels 1 to 5 and Z_RLE, each with
// no filter, Sub, Up, Paeth and libpng's choice per row among all five, the levels without a
// filter also with zlib's memory level 9; level 6 without a filter and with libpng's choice.
const QList<PngArt> &pngArten();
// The picture (8-bit RGB) as a PNG written in that way with the plainest libpng calls; empty
// when libpng fails.
QByteArray pngMit(const QImage &rgb, const PngArt &art);
// The PNG that Qt's own writer gives for the picture.
QByteArray pngMitQt(const QImage &bild);
// Median milliseconds of `mal` encodings of the picture in that way.
double pngMs(const QImage &rgb, const PngArt &art, int mal);
// Index in pngArten() of the fastest way whose file is no larger than Qt's writer gives for the
// same picture (the same pixels: every way is lossless); -1 when none is.
int schnellstePngArt(const QImage &rgb);

// The chart picture's pixels for the floors of the save, as raw 8-bit RGB rows behind width,
// height and the floor's PNG way (its index in pngArten()), so that a fresh floor process reads
// them without touching a PNG decoder.
bool schreibeRohbild(const QImage &bild, int pngArt, const QString &name);
QImage leseRohbild(const QString &name, int *pngArt);

// The floor of a save: what a minimal program does to put the two files on disk, the template
// "Formular.jpg" of the current folder copied to "boden.jpg" and the pixels written to
// "boden.png" with the plainest libpng calls in the given way.
bool bodenSpeichern(const QImage &bild, const PngArt &art);

// The floor of the screen capture: the window's top-left `groesse` pixels read from the screen
// with the plainest Qt call, as an image.
QImage bodenAufnahme(QWidget *fenster, QSize groesse);

// The floor of writing the last inputs: the bytes written to "boden.txt" through QSaveFile.
bool bodenEingaben(const QByteArray &bytes);

// Pause before memory is read, so covered windows have had their visibility events.
constexpr int nachlaufMs = 300;

// An application that notes when a watched top-level window has finished its first paint.
class MessAnwendung : public QApplication
{
public:
    MessAnwendung(int &argc, char **argv);

    // Watches the first top-level window for which passt is true; danach runs once it is painted.
    void beobachte(std::function<bool(const QWidget *)> passt, std::function<void()> danach = {});
    void beobachte(QWidget *fenster, std::function<void()> danach = {});

    // Serves events until the watched window is painted; false after ms milliseconds without.
    bool warteAufMalen(int ms = 10000);
    // Serves events for ms milliseconds, so the window system settles between two runs.
    static void ruhe(int ms);

    bool gemalt() const { return fertigNs != 0; }
    qint64 gemaltNs() const { return fertigNs; }
    QWidget *fenster() const { return kandidat; }

protected:
    bool notify(QObject *empfaenger, QEvent *ereignis) override;

private:
    std::function<bool(const QWidget *)> passt;
    std::function<void()> danach;
    QPointer<QWidget> kandidat;
    bool malereignis = false;
    qint64 fertigNs = 0;
    QEventLoop *warteschleife = nullptr;
};
