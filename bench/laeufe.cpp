// SPDX-License-Identifier: GPL-3.0-or-later
#include "laeufe.h"

#include "dateinamen.h"
#include "deutsch.h"
#include "klausur.h"
#include "messung.h"
#include "notenspiegel.h"
#include "schriftvorlauf.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSet>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include <png.h>

namespace {

// Pause after each run, so the window manager has dealt with the last window.
constexpr int pauseMs = 40;
constexpr int fristMs = 10000;
// How long the form stands idle before its first press.
constexpr int leerlaufMs = 500;

const QString diagrammTitel = QStringLiteral("Notenspiegel");

bool istDiagramm(const QWidget *fenster)
{
    return fenster->windowTitle() == diagrammTitel;
}

void schliesseDiagramme()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (istDiagramm(w) && w->isVisible())
            w->close();
    }
}

void melde(const char *text)
{
    std::fprintf(stderr, "notenspiegel_bench: %s\n", text);
}

// One press of "Anzeige" whose chart is closed as soon as it is painted, so the nested
// event loop of the chart ends and the press returns.
std::optional<qint64> druckeAnzeige(MessAnwendung &app, Klausur &klausur)
{
    app.beobachte(istDiagramm, [&app] {
        QTimer::singleShot(0, &app, [&app] {
            if (QWidget *fenster = app.fenster())
                fenster->close();
        });
    });
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, &app, schliesseDiagramme);
    notbremse.start(fristMs);
    const qint64 beginn = jetztNs();
    klausur.button->click();
    notbremse.stop();
    MessAnwendung::ruhe(pauseMs);
    if (!app.gemalt())
        return std::nullopt;
    return app.gemaltNs() - beginn;
}

std::optional<qint64> zeigeLeeresFenster(MessAnwendung &app)
{
    auto *fenster = new QWidget;
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->resize(1284, 780);
    fenster->move(10, 10);
    app.beobachte(fenster);
    const qint64 beginn = jetztNs();
    fenster->show();
    const bool ok = app.warteAufMalen(fristMs);
    fenster->close();
    MessAnwendung::ruhe(pauseMs);
    if (!ok)
        return std::nullopt;
    return app.gemaltNs() - beginn;
}

// The plainest libpng encoding of the picture at the program's settings (8-bit RGB, no row
// filter, zlib level 6), straight into the file.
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

// What a minimal program does to put the two files on disk: the template's bytes copied
// and the same pixels encoded as PNG by libpng at the program's settings.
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

bool zeigeFormular(MessAnwendung &app, Klausur &klausur)
{
    app.beobachte(klausur.fenster.get());
    klausur.fenster->show();
    if (app.warteAufMalen(fristMs))
        return true;
    melde("das Formular wurde nicht gemalt");
    return false;
}

qint64 dateigroesse(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() ? info.size() : -1;
}

} // namespace

bool legeGrosseVorlageAn(const QString &ordner)
{
    if (!QDir().mkpath(ordner))
        return false;
    QFile::remove(ordner + QStringLiteral("/logo.gif"));
    if (!QFile::copy(QStringLiteral("logo.gif"), ordner + QStringLiteral("/logo.gif")))
        return false;
    return schreibeGrossenScan(ordner);
}

int startLauf(int argc, char **argv)
{
    const qint64 mainNs = jetztNs();
    // As the program's main does it.
    Schriftvorlauf schriften;
    MessAnwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notenspiegel"));
    ladeQtDeutsch(&app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.notenspiegel"));
    const qint64 appNs = jetztNs();
    schriften.abwarten();
    Klausur klausur(false);
    const qint64 fensterNs = jetztNs();
    if (!zeigeFormular(app, klausur))
        return EXIT_FAILURE;
    berichte("main_ns", mainNs);
    berichte("app_ns", appNs);
    berichte("fenster_ns", fensterNs);
    berichte("gemalt_ns", app.gemaltNs());
    berichte("spitze_kb", spitzenspeicherKb());
    berichteSpeicherarten();
    berichteXServer();
    return EXIT_SUCCESS;
}

int diagrammLauf(int argc, char **argv, int laeufe, const QList<int> &sliderWerte)
{
    MessAnwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notenspiegel"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The form stays hidden: the chart's loop then ends when the chart is closed.
    Klausur klausur(false);

    // The first window and the first chart of a process load fonts and caches: not counted.
    for (int slider : sliderWerte) {
        klausur.slider->setValue(slider);
        if (!zeigeLeeresFenster(app) || !druckeAnzeige(app, klausur)) {
            melde("ein Fenster wurde nicht gemalt");
            return EXIT_FAILURE;
        }
    }
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        for (int slider : sliderWerte) {
            klausur.slider->setValue(slider);
            // Alternating order, so neither always follows the other's closed window.
            std::optional<qint64> leer, diagramm;
            if (lauf % 2 == 0) {
                leer = zeigeLeeresFenster(app);
                diagramm = druckeAnzeige(app, klausur);
            } else {
                diagramm = druckeAnzeige(app, klausur);
                leer = zeigeLeeresFenster(app);
            }
            if (!leer || !diagramm) {
                melde("ein Fenster wurde nicht gemalt");
                return EXIT_FAILURE;
            }
            const QString skala = QString::number(slider / 100.0, 'f', 1);
            berichte("leer_ns", skala, *leer);
            berichte("diagramm_ns", skala, *diagramm);
        }
    }
    return EXIT_SUCCESS;
}

int ersteAnzeigeLauf(int argc, char **argv, bool leerZuerst)
{
    MessAnwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notenspiegel"));
    QApplication::setQuitOnLastWindowClosed(false);
    Klausur klausur(false);
    if (!zeigeFormular(app, klausur))
        return EXIT_FAILURE;
    // A teacher looks at the form before pressing: the program is idle meanwhile.
    MessAnwendung::ruhe(leerlaufMs);
    std::optional<qint64> leer;
    if (leerZuerst && !(leer = zeigeLeeresFenster(app))) {
        melde("das leere Fenster wurde nicht gemalt");
        return EXIT_FAILURE;
    }
    // The chart's loop keeps running while the form is shown, so the rest is measured
    // inside it and the process ends there.
    qint64 beginn = 0;
    app.beobachte(istDiagramm, [&] {
        const qint64 diagramm = app.gemaltNs() - beginn;
        QTimer::singleShot(0, &app, [&app, &leer, diagramm] {
            app.fenster()->close();
            MessAnwendung::ruhe(pauseMs);
            if (!leer && !(leer = zeigeLeeresFenster(app))) {
                melde("das leere Fenster wurde nicht gemalt");
                std::_Exit(EXIT_FAILURE);
            }
            berichte("erstes_leer_ns", *leer);
            berichte("erstes_diagramm_ns", diagramm);
            std::_Exit(EXIT_SUCCESS);
        });
    });
    QTimer::singleShot(fristMs, &app, [] {
        melde("das erste Diagramm wurde nicht gemalt");
        std::_Exit(EXIT_FAILURE);
    });
    beginn = jetztNs();
    klausur.button->click();
    melde("die Anzeige endete vor dem Messpunkt");
    return EXIT_FAILURE;
}

int speichernLauf(int argc, char **argv, int laeufe)
{
    MessAnwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notenspiegel"));
    QApplication::setQuitOnLastWindowClosed(false);
    const auto chart = alsNotenspiegel();
    chart->zeigeLogo(QStringLiteral("logo.gif"));
    QWidget *fenster = chart->fenster;
    app.beobachte(fenster);
    fenster->show();
    if (!app.warteAufMalen(fristMs)) {
        melde("das Diagramm wurde nicht gemalt");
        return EXIT_FAILURE;
    }
    // The window's real place on the screen arrives with its first expose.
    for (int i = 0; i < 100 && fenster->geometry().topLeft() == fenster->frameGeometry().topLeft(); ++i)
        MessAnwendung::ruhe(20);
    MessAnwendung::ruhe(200);

    const QRect bereich(fenster->mapToGlobal(QPoint(0, 0)),
                        QSize(fenster->width(), chart->button->y()));
    const QImage bild = fenster->screen()
                                ->grabWindow(0, bereich.x(), bereich.y(), bereich.width(),
                                             bereich.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB888);
    berichte("bild_breite", bild.width());
    berichte("bild_hoehe", bild.height());

    QFile vorlageDatei(QStringLiteral("Formular.jpg"));
    if (!vorlageDatei.open(QIODevice::ReadOnly)) {
        melde("die Vorlage ist nicht lesbar");
        return EXIT_FAILURE;
    }
    const QByteArray vorlage = vorlageDatei.readAll();
    const QString png = bildDateiname(chart->ueberschr);
    const QString pdf = formularDateiname(chart->fach, chart->stufe, chart->kurs);
    for (int lauf = -1; lauf < laeufe; ++lauf) {
        QFile::remove(png);
        QFile::remove(pdf);
        const qint64 beginn = jetztNs();
        chart->button->click();
        const qint64 ende = jetztNs();
        if (dateigroesse(png) <= 0 || dateigroesse(pdf) <= 0) {
            melde("Bild oder Formular fehlt nach dem Speichern");
            return EXIT_FAILURE;
        }
        MessAnwendung::ruhe(pauseMs);

        QFile::remove(QStringLiteral("boden.jpg"));
        QFile::remove(QStringLiteral("boden.png"));
        const qint64 bodenBeginn = jetztNs();
        if (!bodenSpeichern(bild)) {
            melde("der Boden des Speicherns ist gescheitert");
            return EXIT_FAILURE;
        }
        const qint64 bodenEnde = jetztNs();
        MessAnwendung::ruhe(pauseMs);
        // Run -1 warms the caches of both and is not counted.
        if (lauf < 0)
            continue;
        berichte("speichern_ns", ende - beginn);
        berichte("boden_speichern_ns", bodenEnde - bodenBeginn);

        QFile pdfDatei(pdf);
        if (!pdfDatei.open(QIODevice::ReadOnly)) {
            melde("das Formular ist nicht lesbar");
            return EXIT_FAILURE;
        }
        const QByteArray formular = pdfDatei.readAll();
        berichte("pdf_ueberschuss_b", formular.size() - vorlage.size());
        berichte("vorlage_eingebettet", formular.contains(vorlage) ? 1 : 0);
    }
    return EXIT_SUCCESS;
}

int speicherLauf(int argc, char **argv, int diagramme)
{
    MessAnwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Notenspiegel"));
    Klausur klausur(false);
    if (!zeigeFormular(app, klausur))
        return EXIT_FAILURE;

    // Each press runs inside the loop of the chart before it, as when the teacher presses
    // "Anzeige" again while the charts stay open.
    QSet<const QWidget *> gemalte;
    std::function<void()> naechsteAnzeige = [&] {
        if (gemalte.size() == diagramme) {
            QTimer::singleShot(nachlaufMs, &app, [] {
                berichte("spitze_kb", spitzenspeicherKb());
                berichteSpeicherarten();
                berichteXServer();
                std::_Exit(EXIT_SUCCESS);
            });
            return;
        }
        app.beobachte([&gemalte](const QWidget *w) { return istDiagramm(w) && !gemalte.contains(w); },
                      [&] {
                          gemalte.insert(app.fenster());
                          QTimer::singleShot(0, &app, naechsteAnzeige);
                      });
        klausur.button->click();
    };
    QTimer::singleShot(0, &app, naechsteAnzeige);
    QTimer::singleShot(60000, &app, [] {
        melde("die Diagramme wurden nicht alle gemalt");
        std::_Exit(EXIT_FAILURE);
    });
    QApplication::exec();
    melde("das Programm endete vor dem letzten Diagramm");
    return EXIT_FAILURE;
}
