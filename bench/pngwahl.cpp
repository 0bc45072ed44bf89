// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG ways compared on real chart pictures: each chart shown on the screen and captured as the
// save button captures it, then written in every way of pngArten(), timed and checked against the
// pixels. Prints one table; with a folder, also writes each picture as the program writes it and
// at zlib level 6 without a filter, for a comparison of their pixels outside.
// png_messen [--mal N] [--ordner ORDNER]
#include "bild.h"
#include "bildschirmfoto.h"
#include "messung.h"
#include "testhilfen.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// One chart picture of the measurement and what it was made of.
struct Probe
{
    QString name;
    QImage bild;
    qsizetype qtBytes = 0;
};

std::optional<Probe> nimmDiagrammAuf(MessAnwendung &app, const QString &name, const Beispiel &b)
{
    const std::unique_ptr<Notenspiegel> chart = alsNotenspiegel(b);
    chart->zeigeLogo(QStringLiteral("logo.gif"));
    app.beobachte(chart->fenster.data());
    chart->fenster->show();
    if (!app.warteAufMalen())
        return std::nullopt;
    MessAnwendung::ruhe(200);
    const QImage bild = nimmAuf(chart->fenster, chart->button);
    if (bild.isNull())
        return std::nullopt;
    return Probe{name, bild, pngMitQt(bild).size()};
}

QString zahl(double wert, int stellen)
{
    return QString::number(wert, 'f', stellen);
}

} // namespace

int main(int argc, char *argv[])
{
    int mal = 15;
    QString ordner;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mal") == 0 && i + 1 < argc)
            mal = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--ordner") == 0 && i + 1 < argc)
            ordner = QString::fromLocal8Bit(argv[++i]);
    }
    MessAnwendung app(argc, argv);
    if (!QFile::exists(QStringLiteral("logo.gif"))) {
        std::fprintf(stderr, "png_messen: logo.gif fehlt im Arbeitsordner\n");
        return 2;
    }

    QList<Probe> proben;
    const auto nimm = [&](const QString &name, const Beispiel &b) {
        const std::optional<Probe> p = nimmDiagrammAuf(app, name, b);
        if (p)
            proben << *p;
        return p.has_value();
    };
    for (int fnr : {0, 1}) {
        const QString grund = fnr == 0 ? QStringLiteral("schwarz") : QStringLiteral("weiß");
        for (double size : {1.0, 0.5, 0.75, 1.5, 2.0}) {
            Beispiel b;
            b.fnr = fnr;
            b.size = size;
            if (!nimm(QStringLiteral("Beispiel %1 %2").arg(zahl(size, 2), grund), b))
                return 1;
        }
        Beispiel breit;
        breit.noten = {1, 3, 9, 11, 4, 2};
        breit.fach = QStringLiteral("Evangelische Religionslehre");
        breit.fnr = fnr;
        Beispiel einzig;
        einzig.noten = {0, 0, 25, 0, 0, 0};
        einzig.fnr = fnr;
        if (!nimm(QStringLiteral("lange Überschrift 1.00 %1").arg(grund), breit)
            || !nimm(QStringLiteral("eine Note 1.00 %1").arg(grund), einzig))
            return 1;
    }

    std::printf("Bilder (Aufnahme wie beim Speichern, %d Kodierungen je Weise, Median):\n", mal);
    for (const Probe &p : proben)
        std::printf("  %-32s %4d×%-4d  Qt: %7lld B\n", qPrintable(p.name), p.bild.width(), p.bild.height(),
                    static_cast<long long>(p.qtBytes));

    // The way the picture was written before: zlib level 6, no row filter.
    const PngArt &heute = *std::find_if(pngArten().cbegin(), pngArten().cend(), [](const PngArt &a) {
        return a.stufe == 6 && a.filter == PNG_FILTER_NONE;
    });
    QList<double> heuteMs;
    for (const Probe &p : proben)
        heuteMs << pngMs(p.bild.convertToFormat(QImage::Format_RGB888), heute, mal);

    std::printf("\n%-24s %9s %9s %9s %10s %9s  %s\n", "Weise", "ms Bsp.", "ms Summe", "× heute", "B Bsp.",
                "max B/Qt", "Pixel");
    for (const PngArt &art : pngArten()) {
        double summe = 0, summeHeute = 0, groesstesVerhaeltnis = 0;
        double msBeispiel = 0;
        qsizetype bytesBeispiel = 0;
        bool gleich = true;
        for (qsizetype i = 0; i < proben.size(); ++i) {
            const QImage rgb = proben[i].bild.convertToFormat(QImage::Format_RGB888);
            const QByteArray png = pngMit(rgb, art);
            gleich = gleich && QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB888) == rgb;
            const double ms = pngMs(rgb, art, mal);
            summe += ms;
            summeHeute += heuteMs[i];
            groesstesVerhaeltnis = std::max(groesstesVerhaeltnis, double(png.size()) / double(proben[i].qtBytes));
            if (i == 0) {
                msBeispiel = ms;
                bytesBeispiel = png.size();
            }
        }
        std::printf("%-24s %9s %9s %9s %10lld %9s  %s\n", qPrintable(art.name), qPrintable(zahl(msBeispiel, 2)),
                    qPrintable(zahl(summe, 1)), qPrintable(zahl(summeHeute / summe, 2)),
                    static_cast<long long>(bytesBeispiel), qPrintable(zahl(groesstesVerhaeltnis, 3)),
                    gleich ? "gleich" : "VERSCHIEDEN");
    }

    double programmSumme = 0, programmVerhaeltnis = 0;
    for (qsizetype i = 0; i < proben.size(); ++i) {
        QList<double> zeiten;
        qsizetype bytes = 0;
        for (int k = 0; k < mal; ++k) {
            const qint64 beginn = jetztNs();
            const std::optional<QByteArray> png = alsPng(proben[i].bild);
            zeiten << (jetztNs() - beginn) / 1e6;
            bytes = png ? png->size() : 0;
        }
        std::sort(zeiten.begin(), zeiten.end());
        programmSumme += zeiten.at(zeiten.size() / 2);
        programmVerhaeltnis = std::max(programmVerhaeltnis, double(bytes) / double(proben[i].qtBytes));
    }
    std::printf("\nDas Programm (alsPng, mit Umwandlung nach RGB): %s ms Summe, %s× heute, max B/Qt %s\n",
                qPrintable(zahl(programmSumme, 1)),
                qPrintable(zahl(std::accumulate(heuteMs.cbegin(), heuteMs.cend(), 0.0) / programmSumme, 2)),
                qPrintable(zahl(programmVerhaeltnis, 3)));

    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        for (qsizetype i = 0; i < proben.size(); ++i) {
            const QImage rgb = proben[i].bild.convertToFormat(QImage::Format_RGB888);
            for (const auto &[endung, bytes] :
                 {std::pair{QStringLiteral("programm"), alsPng(proben[i].bild).value_or(QByteArray())},
                  std::pair{QStringLiteral("stufe6"), pngMit(rgb, heute)}}) {
                QFile datei(QStringLiteral("%1/bild%2-%3.png").arg(ordner).arg(i, 2, 10, QChar(u'0')).arg(endung));
                if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size())
                    return 1;
            }
        }
    }
    return EXIT_SUCCESS;
}
