// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A sign that Notenspiegel runs, for its installer and uninstaller: on Windows a named mutex
// that the process holds until it ends, which they ask for before they replace or remove a
// file. Other systems replace a running program's files without harm: there is none.
void halteLaufzeichen();
