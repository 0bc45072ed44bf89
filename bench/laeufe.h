// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// The measured processes; each reports its figures with berichte() and returns the exit status.

// Start of the program up to the painted form.
int startLauf(int argc, char **argv);
// Per run and scale an empty 1284×780 window, then a press of "Anzeige" up to the painted chart.
int diagrammLauf(int argc, char **argv, int laeufe, const QList<int> &sliderWerte);
// The first press of "Anzeige" of a process with the form shown and idle, and its first
// empty 1284×780 window, in the given order.
int ersteAnzeigeLauf(int argc, char **argv, bool leerZuerst);
// Per run a press of the save button and the floor: template copy plus PNG of the same pixels.
int speichernLauf(int argc, char **argv, int laeufe);
// The form and `diagramme` chart windows opened by presses of "Anzeige", then the peak memory.
int speicherLauf(int argc, char **argv, int diagramme);

// A folder with the logo and, as its form template, a scan of 8000×11000 pixels (about 25 MB).
bool legeGrosseVorlageAn(const QString &ordner);
