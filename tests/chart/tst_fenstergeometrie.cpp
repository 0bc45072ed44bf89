// SPDX-License-Identifier: GPL-3.0-or-later
#include "fenstergeometrie.h"

#include <QTest>

// Where the chart window opens on the screens teachers use, and where its save button goes.
class TestFenstergeometrie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passeFensterAn_data();
    void passeFensterAn();
    void freieFlaecheUnterWayland_data();
    void freieFlaecheUnterWayland();
    void ordneAn_data();
    void ordneAn();
    void zeileLinksVomButton_data();
    void zeileLinksVomButton();
};

void TestFenstergeometrie::passeFensterAn_data()
{
    QTest::addColumn<QRect>("verfuegbar");
    QTest::addColumn<QMargins>("rahmen");
    QTest::addColumn<QPoint>("rahmenOben");
    QTest::addColumn<QSize>("innen");

    // openbox's frame, as Qt reports it in logical pixels at each scale
    const QMargins openbox(1, 20, 1, 5);
    QTest::newRow("1920 × 1080 wie bisher") << QRect(0, 0, 1920, 1080) << openbox << QPoint(10, 10)
                                            << QSize(1284, 780);
    QTest::newRow("3840 × 2160 wächst nicht") << QRect(0, 0, 3840, 2160) << openbox << QPoint(10, 10)
                                              << QSize(1284, 780);
    QTest::newRow("genau passend") << QRect(0, 0, 1296, 815) << openbox << QPoint(10, 10) << QSize(1284, 780);
    QTest::newRow("1366 × 768") << QRect(0, 0, 1366, 768) << openbox << QPoint(10, 10) << QSize(1284, 733);
    QTest::newRow("1920 × 1080 bei Skalierung 1,5") << QRect(0, 0, 1280, 720) << QMargins(1, 13, 1, 3)
                                                    << QPoint(10, 10) << QSize(1268, 694);
    QTest::newRow("1920 × 1080 bei Skalierung 2") << QRect(0, 0, 960, 540) << QMargins(1, 10, 1, 3)
                                                  << QPoint(10, 10) << QSize(948, 517);
    QTest::newRow("Leiste oben") << QRect(0, 32, 1920, 1048) << openbox << QPoint(10, 32) << QSize(1284, 780);
    QTest::newRow("Leiste links auf 1366 × 768") << QRect(64, 0, 1302, 768) << openbox << QPoint(64, 10)
                                                 << QSize(1284, 733);
    QTest::newRow("Leiste oben auf 1366 × 768") << QRect(0, 27, 1366, 741) << openbox << QPoint(10, 27)
                                                << QSize(1284, 716);
    QTest::newRow("Rahmen noch unbekannt") << QRect(0, 0, 1366, 768) << QMargins() << QPoint(10, 10)
                                           << QSize(1284, 758);
    QTest::newRow("winziger Bildschirm") << QRect(0, 0, 8, 8) << openbox << QPoint(0, 0) << QSize(6, 1);
}

void TestFenstergeometrie::passeFensterAn()
{
    QFETCH(QRect, verfuegbar);
    QFETCH(QMargins, rahmen);
    QFETCH(QPoint, rahmenOben);
    QFETCH(QSize, innen);

    const Fensterplatz platz = ::passeFensterAn(verfuegbar, rahmen);
    QCOMPARE(platz.rahmenOben, rahmenOben);
    QCOMPARE(platz.innen, innen);
    if (innen.height() > 1) // a screen smaller than the frame leaves only a sliver
        QVERIFY(verfuegbar.contains(QRect(platz.rahmenOben, platz.innen.grownBy(rahmen))));
}

void TestFenstergeometrie::freieFlaecheUnterWayland_data()
{
    QTest::addColumn<QRect>("ausgabe");
    QTest::addColumn<QRect>("frei");
    QTest::addColumn<QSize>("innen");

    QTest::newRow("1920 × 1080: wie bisher") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1032)
                                             << QSize(1284, 780);
    QTest::newRow("1366 × 768: Platz für eine Leiste") << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 720)
                                                       << QSize(1284, 677);
    QTest::newRow("winzige Ausgabe") << QRect(0, 0, 100, 60) << QRect(0, 0, 100, 30) << QSize(84, 1);
}

// Qt's own frame on Wayland is 3 pixels wide with a 30-pixel title bar.
void TestFenstergeometrie::freieFlaecheUnterWayland()
{
    QFETCH(QRect, ausgabe);
    QFETCH(QRect, frei);
    QFETCH(QSize, innen);
    QCOMPARE(::freieFlaecheUnterWayland(ausgabe), frei);
    QCOMPARE(::passeFensterAn(frei, QMargins(3, 30, 3, 3)).innen, innen);
}

void TestFenstergeometrie::ordneAn_data()
{
    QTest::addColumn<QSize>("fenster");
    QTest::addColumn<QSize>("leinwand");
    QTest::addColumn<QPoint>("leinwandOben");
    QTest::addColumn<QRect>("button");

    const QSize button(200, 30);
    QTest::newRow("Maßstab 1,0: direkt darunter") << QSize(1284, 780) << QSize(1280, 750) << QPoint(2, 0)
                                                  << QRect(QPoint(542, 750), button);
    QTest::newRow("Maßstab 0,5: darunter, mittig") << QSize(1284, 780) << QSize(640, 375) << QPoint(322, 0)
                                                   << QRect(QPoint(542, 375), button);
    QTest::newRow("Maßstab 2,0: am unteren Rand") << QSize(1284, 780) << QSize(2560, 1500) << QPoint(0, 0)
                                                  << QRect(QPoint(542, 750), button);
    QTest::newRow("1366 × 768: am unteren Rand") << QSize(1284, 733) << QSize(1280, 750) << QPoint(2, 0)
                                                 << QRect(QPoint(542, 703), button);
    QTest::newRow("eine Zeile zu wenig") << QSize(1284, 779) << QSize(1280, 750) << QPoint(2, 0)
                                         << QRect(QPoint(542, 749), button);
    QTest::newRow("schmaler als der Button") << QSize(150, 100) << QSize(1280, 750) << QPoint(0, 0)
                                             << QRect(QPoint(0, 70), button);
    QTest::newRow("niedriger als der Button") << QSize(1284, 20) << QSize(1280, 750) << QPoint(2, 0)
                                              << QRect(QPoint(542, 0), button);
}

void TestFenstergeometrie::ordneAn()
{
    QFETCH(QSize, fenster);
    QFETCH(QSize, leinwand);
    QFETCH(QPoint, leinwandOben);
    QFETCH(QRect, button);

    const Anordnung a = ::ordneAn(fenster, leinwand, button.size());
    QCOMPARE(a.leinwand, leinwandOben);
    QCOMPARE(a.button, button);
}

void TestFenstergeometrie::zeileLinksVomButton_data()
{
    QTest::addColumn<QSize>("fenster");
    QTest::addColumn<QSize>("leinwand");
    QTest::addColumn<QSize>("zeile");
    QTest::addColumn<QRect>("erwartet");

    // Button 200 × 30 at x 542: the line ends 12 px before it, centred in the button's row.
    QTest::newRow("Maßstab 1,0") << QSize(1284, 780) << QSize(1280, 750) << QSize(230, 18)
                                 << QRect(300, 756, 230, 18);
    QTest::newRow("Maßstab 2,0: mit dem Button am Rand") << QSize(1284, 780) << QSize(2560, 1500)
                                                         << QSize(230, 18) << QRect(300, 756, 230, 18);
    QTest::newRow("höher als der Button: nicht über ihm") << QSize(1284, 780) << QSize(1280, 750)
                                                          << QSize(230, 40) << QRect(300, 750, 230, 40);
    QTest::newRow("zu breit: endet vor dem Button") << QSize(1284, 780) << QSize(1280, 750)
                                                    << QSize(700, 18) << QRect(0, 756, 530, 18);
    QTest::newRow("kein Platz") << QSize(150, 100) << QSize(1280, 750) << QSize(230, 18)
                                << QRect(0, 76, 0, 18);
    QTest::newRow("ohne Zeile") << QSize(1284, 780) << QSize(1280, 750) << QSize() << QRect(530, 765, 0, 0);
}

void TestFenstergeometrie::zeileLinksVomButton()
{
    QFETCH(QSize, fenster);
    QFETCH(QSize, leinwand);
    QFETCH(QSize, zeile);
    QFETCH(QRect, erwartet);

    const QSize button(200, 30);
    const Anordnung a = ::ordneAn(fenster, leinwand, button, zeile);
    QCOMPARE(a.zeile, erwartet);
    QVERIFY(a.zeile.top() >= a.button.top()); // the chart picture ends at the button's top
    QVERIFY(a.zeile.isEmpty() || a.zeile.right() < a.button.left());
    // The line changes nothing else.
    const Anordnung ohne = ::ordneAn(fenster, leinwand, button);
    QCOMPARE(a.leinwand, ohne.leinwand);
    QCOMPARE(a.button, ohne.button);
}

QTEST_MAIN(TestFenstergeometrie)
#include "tst_fenstergeometrie.moc"
