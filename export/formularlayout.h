// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "abgabe.h"

#include <QList>
#include <QString>

// One text line of the form, placed by the left end of its baseline (millimetres from the top-left).
struct TextPlatz
{
    double xMm = 0;
    double yMm = 0;
    QString text;
    QString feld;      // the form's name for it, for messages
    QByteArray cp1252; // text as the page's font encodes it, converted once
};

// The six numbers of a PDF transformation, which maps a picture's unit square onto the page.
struct Bildmatrix
{
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// The transformation that shows a stored picture with EXIF orientation 1..8 upright in the box
// whose bottom-left corner is (x, y) and whose upright size is w × h, all in PDF units.
Bildmatrix aufrechtImRahmen(int orientierung, double x, double y, double w, double h);

// Where the form's texts begin, the left ends of their baselines in millimetres from the page's
// top-left corner, in writing order, with the form's names for them.
struct Formularpunkt
{
    double xMm = 0;
    double yMm = 0;
    QString feld;
};
QList<Formularpunkt> formularPunkte();

// Counts right-aligned to two characters: " 5", "12", "-3".
QString zweistellig(qint64 anzahl);

// The form's texts of a submitted exam whose average has the grade class durchschnittg, in
// writing order: 15, or 14 when the subject begins with "_".
QList<TextPlatz> formularTexte(const Abgabe &abgabe, const QString &durchschnittg);
