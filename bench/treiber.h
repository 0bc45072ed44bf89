// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs every measurement in processes of its own and prints the table; in quick mode it
// fails only when a ratio is above three times its target. Returns the exit status.
int messen(int argc, char **argv);
