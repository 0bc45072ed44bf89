// SPDX-License-Identifier: GPL-3.0-or-later
#include "bildschirm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// The screen as the program sees it: on Wayland, which names no panels, an estimate that
// keeps room for one bar; elsewhere the screen without the panels the desktop reports.
class TestBildschirm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freieFlaecheUnterWayland_data();
    void freieFlaecheUnterWayland();
    void anderswoDieDesDesktops();
};

void TestBildschirm::freieFlaecheUnterWayland_data()
{
    QTest::addColumn<QRect>("ausgabe");
    QTest::addColumn<QRect>("frei");

    QTest::newRow("1920 × 1080") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1032);
    QTest::newRow("1366 × 768") << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 720);
    QTest::newRow("zweite Ausgabe rechts") << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 976);
    QTest::newRow("winzige Ausgabe: halb") << QRect(0, 0, 100, 60) << QRect(0, 0, 100, 30);
}

void TestBildschirm::freieFlaecheUnterWayland()
{
    QFETCH(QRect, ausgabe);
    QFETCH(QRect, frei);
    QCOMPARE(::freieFlaecheUnterWayland(ausgabe), frei);
}

void TestBildschirm::anderswoDieDesDesktops()
{
    QVERIFY(!istWayland());
    const QScreen *bildschirm = QGuiApplication::primaryScreen();
    QCOMPARE(freieFlaeche(bildschirm), bildschirm->availableGeometry());
    QCOMPARE(freieFlaeche(static_cast<const QWidget *>(nullptr)), bildschirm->availableGeometry());
    QVERIFY(!lesbarerBildschirm(QRect(-10, -10, 5, 5)));
}

QTEST_MAIN(TestBildschirm)
#include "tst_bildschirm.moc"
