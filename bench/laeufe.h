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
// The form, "Anzeige", then per run a press of the chart's save button and the floor: template
// copy plus PNG of the pixels the program wrote, which it also leaves for the floors below. The
// first save of the process is not counted.
int speichernLauf(int argc, char **argv, int laeufe);
// The form, "Anzeige" after 0.5 s idle, and the first save of the process, clicked right after
// the chart's first paint.
int erstesSpeichernLauf(int argc, char **argv);
// The floor of the save alone in a fresh process, with the pixels speichernLauf left.
int bodenSpeichernLauf();
// Start, form, "Anzeige" and save, each step as soon as the one before is done, up to both
// files whole on disk.
int ganzeArbeitLauf(int argc, char **argv);
// The form and `diagramme` chart windows opened by presses of "Anzeige", then the peak memory.
int speicherLauf(int argc, char **argv, int diagramme);

// A folder with the logo, the last inputs and, as its form template, a scan of 8000×11000 pixels (about 25 MB).
bool legeGrosseVorlageAn(const QString &ordner);
