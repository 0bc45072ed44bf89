// SPDX-License-Identifier: GPL-3.0-or-later
#include "klausur.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include "bildschirmtest.h"
#include "testhilfen.h"

#include <QTest>

// Tab and Shift+Tab through the form as the window manager delivers real key presses.
class TestKlausurX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tabMitEchtenTasten();
};

// A skip in initTestCase() skips the whole class, so a machine without a display or xdotool
// reports a skip and not a failure.
void TestKlausurX11::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("Braucht einen X-Bildschirm mit Fenstermanager (scripts/test startet einen).");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool ist nicht installiert.");
}

void TestKlausurX11::tabMitEchtenTasten()
{
    Arbeitsordner ordner;
    QVERIFY(ordner.ok());
    Klausur k(false);
    k.fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(k.fenster.get()));
    const QList<QWidget *> folge = erwarteteTabFolge(k);
    // The keys come from another process by way of the X server, so the focus changes some time
    // after xdotool() is called. Each step waits for it before the next key is sent.
    QVERIFY(warteAufFokus(k.eD));
    for (qsizetype i = 1; i <= folge.size(); ++i) {
        xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
        QVERIFY2(warteAufFokus(folge[i % folge.size()]), qPrintable(QString::number(i)));
    }
    for (qsizetype i = folge.size() - 1; i >= 0; --i) {
        xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab")});
        QVERIFY2(warteAufFokus(folge[i]), qPrintable(QString::number(i)));
    }
    // Enter in an entry does nothing; space on the focused radio button selects it.
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    // The focus is still on the first field, which also gives the Tab presses below their starting
    // point.
    QVERIFY(warteAufFokus(k.eD));
    // Starting from index 0, as many Tabs are needed as rb2's index. They go out without waiting
    // in between; only the final position matters.
    for (qsizetype i = 0; i < folge.indexOf(k.rb2); ++i)
        xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    QVERIFY(warteAufFokus(k.rb2));
    xdotool({QStringLiteral("key"), QStringLiteral("space")});
    // Space arrives late too, hence the repeated check. Once intkv is 1, rb1 can be read directly.
    QTRY_COMPARE(k.intkv, 1);
    QVERIFY(!k.rb1->isChecked());
}

NOTENSPIEGEL_BILDSCHIRM_MAIN(TestKlausurX11)
#include "tst_klausur_x11.moc"
