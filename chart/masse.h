// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notentabelle.h"

#include <QPointF>
#include <QString>

// The statistics and scale-dependent measures of one chart, computed before any window exists.
struct Masse
{
    double breite = 0;
    double hoehe = 0;
    double radius = 0;
    double abstand = 0;
    double einheitr = 0;   // pixels per student in the bars, after fitting to the largest count
    int groessenstufe = 0; // 0 from factor 0.8 up, 1 below 0.8, 2 below 0.6: fonts and bar heights
    int schriftgroesse = 18;
    qint64 groessteAnzahl = 0;
    qint64 gesamt = 0;
    double einheitw = 0;   // degrees of pie per student
    double durchschnitt = 0;
    QString durchschnittg; // "I" .. "VI"
    double halbeBreite = 0;
    QPointF mitte;         // pie centre
    int leinwandBreite = 0; // canvas size in whole pixels, rounded half up
    int leinwandHoehe = 0;
};

// Precondition: the counts do not sum to 0.
Masse berechneMasse(const Anzahlen &anzahlen, double size);

// Grade class of an average; a tie goes to the worse grade.
QString notenklasse(double durchschnitt);

// The chart's two colours: the background black or white, everything drawn on it in the other.
struct Farben
{
    const char *hintergrund;
    const char *kontrast;
};

// Black background for fnr 0 (and anything but 1), white for 1.
Farben farbenFuer(int fnr);
