#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CTest's emulator for the Windows build: runs one test program under Wine. Wine doesn't hand
# QT_QPA_PLATFORM to Windows programs, so the platform goes as Qt's own argument; the source
# folder becomes a path on Wine's drive Z:, which works from any current drive.
# Usage: wine_start.sh PROGRAMM.exe [ARGUMENTE...]
set -u
if [ -n "${NOTENSPIEGEL_SOURCE_DIR:-}" ] && [ "${NOTENSPIEGEL_SOURCE_DIR#/}" != "$NOTENSPIEGEL_SOURCE_DIR" ]; then
    export NOTENSPIEGEL_SOURCE_DIR="Z:$NOTENSPIEGEL_SOURCE_DIR"
fi
# Only a program that makes a QGuiApplication or QApplication takes -platform; QtTest alone
# would refuse it, also in a test that links Qt Gui for its pictures only.
if [ -n "${QT_QPA_PLATFORM:-}" ] &&
    x86_64-w64-mingw32-objdump -p "$1" | grep -q -E '_ZN(15QGuiApplication|12QApplication)C[12]E'; then
    exec wine "$@" -platform "$QT_QPA_PLATFORM"
fi
exec wine "$@"
