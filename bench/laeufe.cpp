// SPDX-License-Identifier: GPL-3.0-or-later
#include "laeufe.h"

#include "klausur.h"
#include "messung.h"
#include "programmstart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// Pause after each run, so the window manager has dealt with the last window.
constexpr int pauseMs = 40;
constexpr int fristMs = 10000;
// How long the form stands idle before its first press.
constexpr int leerlaufMs = 500;
// The first save is clicked as the first event after the chart's first paint: the earliest a
// teacher's click can come, so whatever the program starts when the chart opens has the least
// time ahead of it.
constexpr int klickNachDiagrammMs = 0;
// The pixels of the chart picture for the floors of the save, written by the warm save.
const QString rohbildDatei = QStringLiteral("boden.rgb");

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

bool zeigeFormular(MessAnwendung &app, Klausur &klausur)
{
    app.beobachte(klausur.fenster.get());
    klausur.fenster->show();
    if (app.warteAufMalen(fristMs))
        return true;
    melde("das Formular wurde nicht gemalt");
    return false;
}

// Presses "Anzeige" and, as the event that follows the chart's first paint, runs imDiagramm
// with the chart window inside the chart's loop; the process ends with its exit status there.
[[noreturn]] void imErstenDiagramm(MessAnwendung &app, Klausur &klausur,
                                   std::function<int(QWidget *)> imDiagramm)
{
    app.beobachte(istDiagramm, [&app, imDiagramm] {
        QTimer::singleShot(klickNachDiagrammMs, &app,
                           [&app, imDiagramm] { std::_Exit(imDiagramm(app.fenster())); });
    });
    QTimer::singleShot(60000, &app, [] {
        melde("das Diagramm wurde nicht gemalt oder nicht gespeichert");
        std::_Exit(EXIT_FAILURE);
    });
    klausur.button->click();
    melde("die Anzeige endete vor dem Messpunkt");
    std::_Exit(EXIT_FAILURE);
}

// The chart window's one push button, the save button.
QPushButton *speicherKnopf(QWidget *diagramm)
{
    const QList<QPushButton *> knoepfe = diagramm ? diagramm->findChildren<QPushButton *>() : QList<QPushButton *>();
    if (knoepfe.size() != 1) {
        melde("das Diagramm hat nicht genau einen Knopf");
        return nullptr;
    }
    return knoepfe.first();
}

// The picture and the form a save wrote into the current folder.
struct Ausgabe
{
    QString png;
    QString pdf;
};

QStringList ausgabeDateien(const QString &muster)
{
    QStringList namen = QDir().entryList({muster}, QDir::Files);
    namen.removeAll(QStringLiteral("boden.png"));
    return namen;
}

// Exactly one PNG and one PDF besides the floor's files, or nothing.
std::optional<Ausgabe> findeAusgabe()
{
    const QStringList png = ausgabeDateien(QStringLiteral("*.png"));
    const QStringList pdf = ausgabeDateien(QStringLiteral("*.pdf"));
    if (png.size() != 1 || pdf.size() != 1)
        return std::nullopt;
    return Ausgabe{png.first(), pdf.first()};
}

bool ausgabeDa()
{
    return !ausgabeDateien(QStringLiteral("*.png")).isEmpty() || !ausgabeDateien(QStringLiteral("*.pdf")).isEmpty();
}

void entferneAusgabe()
{
    for (const QString &muster : {QStringLiteral("*.png"), QStringLiteral("*.pdf")})
        for (const QString &name : ausgabeDateien(muster))
            QFile::remove(name);
}

QByteArray lesen(const QString &name)
{
    QFile datei(name);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// Both files whole: the PNG up to its end chunk, the PDF up to its end marker, the template in it.
bool vollstaendig(const Ausgabe &ausgabe, const QByteArray &vorlage)
{
    const QByteArray png = lesen(ausgabe.png);
    const QByteArray pdf = lesen(ausgabe.pdf).trimmed();
    return png.startsWith("\x89PNG") && png.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8))
            && pdf.startsWith("%PDF") && pdf.endsWith("%%EOF") && pdf.contains(vorlage);
}

// Clicks the save button; the time until the click returned, with both files whole on disk.
std::optional<qint64> speichere(QPushButton *knopf, const QByteArray &vorlage)
{
    const qint64 beginn = jetztNs();
    knopf->click();
    const qint64 ende = jetztNs();
    const std::optional<Ausgabe> ausgabe = findeAusgabe();
    if (!ausgabe || !vollstaendig(*ausgabe, vorlage)) {
        melde("Bild oder Formular fehlt oder ist unvollständig nach dem Speichern");
        return std::nullopt;
    }
    return ende - beginn;
}

} // namespace

bool legeGrosseVorlageAn(const QString &ordner)
{
    if (!QDir().mkpath(ordner))
        return false;
    for (const QString &datei : {QStringLiteral("logo.gif"), QStringLiteral("kalvoria.txt")}) {
        QFile::remove(ordner + u'/' + datei);
        if (!QFile::copy(datei, ordner + u'/' + datei))
            return false;
    }
    return schreibeGrossenScan(ordner);
}

int startLauf(int argc, char **argv)
{
    const qint64 mainNs = jetztNs();
    return starteWieDasProgramm(argc, argv, [mainNs](Programmstart &start) {
        if (!zeigeFormular(start.app, start.klausur))
            return EXIT_FAILURE;
        berichte("main_ns", mainNs);
        berichte("app_ns", start.appNs);
        berichte("fenster_ns", start.formularNs);
        berichte("gemalt_ns", start.app.gemaltNs());
        berichte("spitze_kb", spitzenspeicherKb());
        berichteSpeicherarten();
        berichteXServer();
        return EXIT_SUCCESS;
    });
}

int diagrammLauf(int argc, char **argv, int laeufe, const QList<int> &sliderWerte)
{
    return starteWieDasProgramm(argc, argv, [&](Programmstart &start) {
        MessAnwendung &app = start.app;
        Klausur &klausur = start.klausur;
        QApplication::setQuitOnLastWindowClosed(false);
        // The form stays hidden: the chart's loop then ends when the chart is closed.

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
    });
}

int ersteAnzeigeLauf(int argc, char **argv, bool leerZuerst)
{
    return starteWieDasProgramm(argc, argv, [&](Programmstart &start) {
        MessAnwendung &app = start.app;
        QApplication::setQuitOnLastWindowClosed(false);
        if (!zeigeFormular(app, start.klausur))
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
        const qint64 beginn = jetztNs();
        imErstenDiagramm(app, start.klausur, [&app, &leer, beginn](QWidget *diagramm) {
            const qint64 dauer = app.gemaltNs() - beginn;
            diagramm->close();
            MessAnwendung::ruhe(pauseMs);
            if (!leer && !(leer = zeigeLeeresFenster(app))) {
                melde("das leere Fenster wurde nicht gemalt");
                return EXIT_FAILURE;
            }
            berichte("erstes_leer_ns", *leer);
            berichte("erstes_diagramm_ns", dauer);
            return EXIT_SUCCESS;
        });
    });
}

int speichernLauf(int argc, char **argv, int laeufe)
{
    return starteWieDasProgramm(argc, argv, [laeufe](Programmstart &start) {
        MessAnwendung &app = start.app;
        if (!zeigeFormular(app, start.klausur))
            return EXIT_FAILURE;
        const QByteArray vorlage = lesen(QStringLiteral("Formular.jpg"));
        if (vorlage.isEmpty()) {
            melde("die Vorlage ist nicht lesbar");
            return EXIT_FAILURE;
        }
        entferneAusgabe();
        imErstenDiagramm(app, start.klausur, [laeufe, &vorlage](QWidget *diagramm) {
            QPushButton *knopf = speicherKnopf(diagramm);
            if (!knopf)
                return EXIT_FAILURE;
            // Settled like a window the teacher has looked at for a moment.
            MessAnwendung::ruhe(200);
            QImage bild;
            int pngArt = -1;
            // Run -1 is the first save of the process and is not counted: the warm saves are
            // the second to the last.
            for (int lauf = -1; lauf < laeufe; ++lauf) {
                entferneAusgabe();
                const std::optional<qint64> dauer = speichere(knopf, vorlage);
                if (!dauer)
                    return EXIT_FAILURE;
                const std::optional<Ausgabe> ausgabe = findeAusgabe();
                if (bild.isNull()) {
                    // The floor writes exactly the pixels the program wrote, in the fastest way
                    // that gives a file no larger than Qt's writer does.
                    bild = QImage(ausgabe->png).convertToFormat(QImage::Format_RGB888);
                    pngArt = bild.isNull() ? -1 : schnellstePngArt(bild);
                    if (pngArt < 0 || !schreibeRohbild(bild, pngArt, rohbildDatei)) {
                        melde("das gespeicherte Bild ist nicht lesbar");
                        return EXIT_FAILURE;
                    }
                    berichte("bild_breite", bild.width());
                    berichte("bild_hoehe", bild.height());
                    berichte("png_art", pngArt);
                    berichte("qt_png_b", pngMitQt(bild).size());
                }
                const qint64 pdfGroesse = QFileInfo(ausgabe->pdf).size();
                const qint64 pngGroesse = QFileInfo(ausgabe->png).size();
                MessAnwendung::ruhe(pauseMs);

                QFile::remove(QStringLiteral("boden.jpg"));
                QFile::remove(QStringLiteral("boden.png"));
                // The floor captures the same window as the save did; it writes the known pixels.
                const qint64 bodenBeginn = jetztNs();
                if (bodenAufnahme(diagramm, bild.size()).size() != bild.size()
                    || !bodenSpeichern(bild, pngArten().at(pngArt))) {
                    melde("der Boden des Speicherns ist gescheitert");
                    return EXIT_FAILURE;
                }
                const qint64 bodenEnde = jetztNs();
                MessAnwendung::ruhe(pauseMs);
                if (lauf < 0)
                    continue;
                berichte("speichern_ns", *dauer);
                berichte("boden_speichern_ns", bodenEnde - bodenBeginn);
                berichte("pdf_ueberschuss_b", pdfGroesse - vorlage.size());
                berichte("png_b", pngGroesse);
            }
            return EXIT_SUCCESS;
        });
    });
}

int erstesSpeichernLauf(int argc, char **argv)
{
    return starteWieDasProgramm(argc, argv, [](Programmstart &start) {
        MessAnwendung &app = start.app;
        if (!zeigeFormular(app, start.klausur))
            return EXIT_FAILURE;
        const QByteArray vorlage = lesen(QStringLiteral("Formular.jpg"));
        if (vorlage.isEmpty() || ausgabeDa()) {
            melde("die Vorlage fehlt oder eine Ausgabe liegt schon da");
            return EXIT_FAILURE;
        }
        MessAnwendung::ruhe(leerlaufMs);
        imErstenDiagramm(app, start.klausur, [&vorlage](QWidget *diagramm) {
            QPushButton *knopf = speicherKnopf(diagramm);
            if (!knopf)
                return EXIT_FAILURE;
            const std::optional<qint64> dauer = speichere(knopf, vorlage);
            if (!dauer)
                return EXIT_FAILURE;
            berichte("erstes_speichern_ns", *dauer);
            return EXIT_SUCCESS;
        });
    });
}

int bodenSpeichernLauf()
{
    int pngArt = -1;
    const QImage bild = leseRohbild(rohbildDatei, &pngArt);
    if (bild.isNull()) {
        melde("die Pixel des Bodens fehlen");
        return EXIT_FAILURE;
    }
    QFile::remove(QStringLiteral("boden.jpg"));
    QFile::remove(QStringLiteral("boden.png"));
    const qint64 beginn = jetztNs();
    if (!bodenSpeichern(bild, pngArten().at(pngArt))) {
        melde("der Boden des Speicherns ist gescheitert");
        return EXIT_FAILURE;
    }
    berichte("boden_speichern_ns", jetztNs() - beginn);
    return EXIT_SUCCESS;
}

int ganzeArbeitLauf(int argc, char **argv)
{
    return starteWieDasProgramm(argc, argv, [](Programmstart &start) {
        MessAnwendung &app = start.app;
        Klausur &klausur = start.klausur;
        const QByteArray vorlage = lesen(QStringLiteral("Formular.jpg"));
        if (vorlage.isEmpty() || ausgabeDa()) {
            melde("die Vorlage fehlt oder eine Ausgabe liegt schon da");
            return EXIT_FAILURE;
        }
        // Every step the moment the one before is done: no time of the teacher's is counted.
        app.beobachte(klausur.fenster.get(), [&app, &klausur, &vorlage] {
            QTimer::singleShot(0, &app, [&app, &klausur, &vorlage] {
                berichte("formular_ns", app.gemaltNs());
                imErstenDiagramm(app, klausur, [&app, &vorlage](QWidget *diagramm) {
                    berichte("diagramm_ns", app.gemaltNs());
                    QPushButton *knopf = speicherKnopf(diagramm);
                    if (!knopf || !speichere(knopf, vorlage))
                        return EXIT_FAILURE;
                    berichte("fertig_ns", jetztNs());
                    return EXIT_SUCCESS;
                });
            });
        });
        klausur.fenster->show();
        QApplication::exec();
        melde("das Programm endete vor dem Speichern");
        return EXIT_FAILURE;
    });
}

int speicherLauf(int argc, char **argv, int diagramme)
{
    return starteWieDasProgramm(argc, argv, [diagramme](Programmstart &start) {
        MessAnwendung &app = start.app;
        Klausur &klausur = start.klausur;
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
    });
}
