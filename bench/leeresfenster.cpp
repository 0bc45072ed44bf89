// SPDX-License-Identifier: GPL-3.0-or-later
// The floors of start and memory: a bare Qt Widgets program with one empty window, started
// and measured exactly like the form. `--schriften` paints one line in the default font and
// one in Arial 14, the two families the form loads; `--fenster N` opens N empty windows of
// the chart window's size after the first one; `--kette` is the floor of the whole job: the
// window with the two lines, the last inputs of kalvoria.txt written again, one empty window of
// the chart's size, its screen area captured at the picture's size, then the floor of the save
// with the pixels in boden.rgb.
#include "messung.h"

#include <QFile>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
    const qint64 mainNs = jetztNs();
    const bool kette = argc > 1 && std::strcmp(argv[1], "--kette") == 0;
    const bool schriften = kette || (argc > 1 && std::strcmp(argv[1], "--schriften") == 0);
    const int fenster = argc > 2 && std::strcmp(argv[1], "--fenster") == 0 ? std::atoi(argv[2]) : 0;
    MessAnwendung app(argc, argv);
    const qint64 appNs = jetztNs();

    QWidget erstes;
    if (schriften) {
        auto *spalte = new QVBoxLayout(&erstes);
        spalte->addWidget(new QLabel(QStringLiteral("Notenspiegel"), &erstes));
        auto *arial = new QLabel(QStringLiteral("Anzeige"), &erstes);
        arial->setFont(QFont(QStringLiteral("Arial"), 14));
        spalte->addWidget(arial);
    }
    const qint64 fensterNs = jetztNs();
    app.beobachte(&erstes);
    erstes.show();
    if (!app.warteAufMalen())
        return EXIT_FAILURE;
    const qint64 gemaltNs = app.gemaltNs();

    std::vector<std::unique_ptr<QWidget>> weitere;
    for (int i = 0; i < fenster; ++i) {
        weitere.push_back(std::make_unique<QWidget>());
        weitere.back()->resize(1284, 780);
        weitere.back()->move(10, 10);
        app.beobachte(weitere.back().get());
        weitere.back()->show();
        if (!app.warteAufMalen())
            return EXIT_FAILURE;
    }
    if (fenster > 0)
        MessAnwendung::ruhe(nachlaufMs);
    if (kette) {
        // Read between the timed links, so the chain holds only the program's own work.
        int pngArt = -1;
        const QImage bild = leseRohbild(QStringLiteral("boden.rgb"), &pngArt);
        QFile eingaben(QStringLiteral("kalvoria.txt"));
        const QByteArray eingabeBytes = eingaben.open(QIODevice::ReadOnly) ? eingaben.readAll() : QByteArray();
        if (bild.isNull() || eingabeBytes.isEmpty())
            return EXIT_FAILURE;
        const qint64 eingabenBeginn = jetztNs();
        if (!bodenEingaben(eingabeBytes))
            return EXIT_FAILURE;
        const qint64 eingabenEnde = jetztNs();
        QWidget diagramm;
        diagramm.resize(1284, 780);
        diagramm.move(10, 10);
        app.beobachte(&diagramm);
        const qint64 zeigen = jetztNs();
        diagramm.show();
        if (!app.warteAufMalen())
            return EXIT_FAILURE;
        const qint64 gezeigt = app.gemaltNs();
        QFile::remove(QStringLiteral("boden.jpg"));
        QFile::remove(QStringLiteral("boden.png"));
        const qint64 aufnehmen = jetztNs();
        if (bodenAufnahme(&diagramm, bild.size()).size() != bild.size())
            return EXIT_FAILURE;
        const qint64 speichern = jetztNs();
        if (!bodenSpeichern(bild, pngArten().at(pngArt)))
            return EXIT_FAILURE;
        berichte("eingaben_ns", eingabenEnde - eingabenBeginn);
        berichte("zweites_fenster_ns", gezeigt - zeigen);
        berichte("aufnahme_ns", speichern - aufnehmen);
        berichte("boden_speichern_ns", jetztNs() - speichern);
    }
    berichte("main_ns", mainNs);
    berichte("app_ns", appNs);
    berichte("fenster_ns", fensterNs);
    berichte("gemalt_ns", gemaltNs);
    berichte("spitze_kb", spitzenspeicherKb());
    berichteSpeicherarten();
    berichteXServer();
    return EXIT_SUCCESS;
}
