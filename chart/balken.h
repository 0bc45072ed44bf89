// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "masse.h"

#include <QLineF>
#include <QPointF>
#include <QString>

#include <array>

// One grade's bar with its label and count text.
struct Balken
{
    QPointF ecke1; // (recx, step)
    QPointF ecke2; // (recx + stub + n * einheitr, step + stephoehe)
    const char *fuellfarbe = nullptr;
    QPointF labelPunkt;
    QString label; // "I:" .. "VI:"
    QPointF zahlPunkt;
    QString zahl;
};

// The bar chart with axis, average caption and credit line.
struct Balkendiagramm
{
    int stephoehe = 0;
    int stepabstand = 0;
    int stub = 0;
    std::array<Balken, notenzahl> balken;
    QLineF achse;
    QPointF beschriftungPunkt;
    QString beschriftung; // "Durchschnitt: III (3.24)"
    QPointF creditPunkt;
    int creditGroesse = 12;
    QString credit;
};

// The average with exactly two decimals, a point as separator, exact halves to even.
QString zweiStellen(double wert);

Balkendiagramm berechneBalken(const Masse &masse, const Anzahlen &anzahlen);
