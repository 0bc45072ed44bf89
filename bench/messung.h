// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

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

// The chart picture's pixels for the floors of the save, as raw 8-bit RGB rows behind width
// and height, so that a fresh floor process reads them without touching a PNG decoder.
bool schreibeRohbild(const QImage &bild, const QString &name);
QImage leseRohbild(const QString &name);

// The floor of a save: what a minimal program does to put the two files on disk, the template
// "Formular.jpg" of the current folder copied to "boden.jpg" and the pixels written to
// "boden.png" with the plainest libpng calls at the program's settings (8-bit RGB, no row
// filter, zlib level 6).
bool bodenSpeichern(const QImage &bild);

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
