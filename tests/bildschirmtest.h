#pragma once

#include <QApplication>
#include <QTest>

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
