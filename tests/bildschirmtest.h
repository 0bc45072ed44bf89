// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QTest>

// Runs xdotool with these arguments, e.g. {"key", "Tab"}: a real key press through the X server.
inline void xdotool(const QStringList &argumente)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumente);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
}

// Waits up to 3 s for the keyboard focus to reach ziel.
inline bool warteAufFokus(QWidget *ziel)
{
    QDeadlineTimer frist(3000);
    while (QApplication::focusWidget() != ziel && !frist.hasExpired())
        QTest::qWait(10);
    return QApplication::focusWidget() == ziel;
}

// main() for tests that need a real X display: without one the xcb platform can't even
// start, so the test runs offscreen and its initTestCase skips.
#define NOTENSPIEGEL_BILDSCHIRM_MAIN(Klasse)                                                     \
    int main(int argc, char *argv[])                                                           \
    {                                                                                          \
        if (qEnvironmentVariableIsEmpty("DISPLAY"))                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                           \
        QApplication app(argc, argv);                                                          \
        Klasse test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                             \
        return QTest::qExec(&test, argc, argv);                                                \
    }
