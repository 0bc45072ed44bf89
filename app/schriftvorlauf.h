// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

// Loads the font configuration on a worker thread while the program connects to the
// display; the first widget needs it, and Qt then finds it loaded.
class Schriftvorlauf
{
public:
    // Starts the worker; call before the QApplication constructor.
    Schriftvorlauf();
    ~Schriftvorlauf();

    Schriftvorlauf(const Schriftvorlauf &) = delete;
    Schriftvorlauf &operator=(const Schriftvorlauf &) = delete;

    // Waits for the worker; call before the first widget is built.
    void abwarten();

private:
    std::thread faden;
};
