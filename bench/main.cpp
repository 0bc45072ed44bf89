// SPDX-License-Identifier: GPL-3.0-or-later
#include "laeufe.h"
#include "treiber.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// notenspiegel_bench messen [--laeufe N] [--skalen 0.5,1.0,2.0] [--schnell]
// The other modes are the measured processes that `messen` starts.
int main(int argc, char *argv[])
{
    const char *modus = argc > 1 ? argv[1] : "messen";
    const auto zahl = [&](int i) { return i < argc ? std::atoi(argv[i]) : 0; };
    if (std::strcmp(modus, "messen") == 0)
        return messen(argc, argv);
    if (std::strcmp(modus, "start") == 0)
        return startLauf(argc, argv);
    if (std::strcmp(modus, "diagramm") == 0 && argc > 3) {
        QList<int> slider;
        for (int i = 3; i < argc; ++i)
            slider << zahl(i);
        return diagrammLauf(argc, argv, zahl(2), slider);
    }
    if (std::strcmp(modus, "vorlage") == 0 && argc > 2)
        return legeGrosseVorlageAn(QString::fromLocal8Bit(argv[2])) ? EXIT_SUCCESS : EXIT_FAILURE;
    if (std::strcmp(modus, "erste") == 0)
        return ersteAnzeigeLauf(argc, argv, zahl(2) != 0);
    if (std::strcmp(modus, "speichern") == 0)
        return speichernLauf(argc, argv, zahl(2));
    if (std::strcmp(modus, "erstesspeichern") == 0)
        return erstesSpeichernLauf(argc, argv);
    if (std::strcmp(modus, "bodenspeichern") == 0)
        return bodenSpeichernLauf();
    if (std::strcmp(modus, "ganzearbeit") == 0)
        return ganzeArbeitLauf(argc, argv);
    if (std::strcmp(modus, "speicher") == 0)
        return speicherLauf(argc, argv, zahl(2));
    std::fprintf(stderr, "Aufruf: %s messen [--laeufe N] [--skalen 0.5,1.0,2.0] [--schnell]\n",
                 argv[0]);
    return 2;
}
