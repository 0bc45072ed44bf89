#pragma once

#include <QList>

// The measured processes; each reports its figures with berichte() and returns the exit status.

// Start of the program up to the painted form.
int startLauf(int argc, char **argv);
// Per run and scale an empty 1284×780 window, then a press of "Anzeige" up to the painted chart.
int diagrammLauf(int argc, char **argv, int laeufe, const QList<int> &sliderWerte);
// Per run a press of the save button and the floor: template copy plus PNG of the same pixels.
int speichernLauf(int argc, char **argv, int laeufe);
// The form and `diagramme` chart windows opened by presses of "Anzeige", then the peak memory.
int speicherLauf(int argc, char **argv, int diagramme);
