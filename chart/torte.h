// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "masse.h"

#include <QPointF>
#include <QRectF>

#include <array>

// Where one grade's slice and its labels go.
struct Tortenstueck
{
    double start = 0;
    double umfang = 0;       // extent, min(359.9, count * einheitw)
    double mittelwinkel = 0; // uses the uncapped extent
    QPointF zahlPunkt;       // count label, ray factor 1.17
    QString zahl;            // the count as decimal text
    QPointF zifferPunkt;     // numeral, ray factor 0.7
    QString ziffer;          // "I" .. "VI"
    QPointF zeigerEnde;      // average pointer, ray factor 0.5
    const char *fuellfarbe = nullptr;
    const char *zifferfarbe = nullptr; // of the numeral and the pointer
    bool mitZahl = false;
    bool mitZiffer = false;
    bool mitZeiger = false;
};

// The pie of one chart: slices in grade order and the marker triangle.
struct Torte
{
    QPointF mitte;
    double radius = 0;
    QRectF quadrat; // bounding square of the circle
    std::array<Tortenstueck, notenzahl> stuecke;
    std::array<QPointF, 3> marker; // corners of the triangle left of the pie
};

// Point on the ray from the pie centre at angle a (degrees) and factor f.
QPointF strahlPunkt(const Masse &masse, double a, double f);

Torte berechneTorte(const Masse &masse, const Anzahlen &anzahlen);
