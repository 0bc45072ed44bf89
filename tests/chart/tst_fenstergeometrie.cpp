// SPDX-License-Identifier: GPL-3.0-or-later
#include "fenstergeometrie.h"

#include <QTest>

// Where the chart window opens on the screens teachers use, at what size its content is drawn,
// and where its save button goes.
class TestFenstergeometrie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passeFensterAn_data();
    void passeFensterAn();
    void verkleinerungsHinweis_data();
    void verkleinerungsHinweis();
    void ordneAn_data();
    void ordneAn();
    void zeileLinksVomButton_data();
    void zeileLinksVomButton();
    void hinweisRechtsVomButton_data();
    void hinweisRechtsVomButton();
    void verkleinert_data();
    void verkleinert();
};

void TestFenstergeometrie::passeFensterAn_data()
{
    QTest::addColumn<QRect>("verfuegbar");
    QTest::addColumn<QMargins>("rahmen");
    QTest::addColumn<QPoint>("rahmenOben");
    QTest::addColumn<QSize>("innen");
    QTest::addColumn<double>("faktor");

    // openbox's frame, as Qt reports it in logical pixels at each scale
    const QMargins openbox(1, 20, 1, 5);
    QTest::newRow("1920 × 1080 wie bisher") << QRect(0, 0, 1920, 1080) << openbox << QPoint(10, 10)
                                            << QSize(1284, 780) << 1.0;
    QTest::newRow("3840 × 2160 wächst nicht") << QRect(0, 0, 3840, 2160) << openbox << QPoint(10, 10)
                                              << QSize(1284, 780) << 1.0;
    QTest::newRow("genau passend") << QRect(0, 0, 1296, 815) << openbox << QPoint(10, 10) << QSize(1284, 780)
                                   << 1.0;
    QTest::newRow("eine Zeile zu wenig") << QRect(0, 0, 1296, 814) << openbox << QPoint(10, 10)
                                         << QSize(1271, 772) << 0.99;
    QTest::newRow("1366 × 768") << QRect(0, 0, 1366, 768) << openbox << QPoint(10, 10) << QSize(1194, 725)
                                << 0.93;
    QTest::newRow("1366 × 768 bei 125 % mit Taskleiste") << QRect(0, 0, 1093, 582) << QMargins(1, 16, 1, 4)
                                                          << QPoint(10, 10) << QSize(899, 546) << 0.70;
    QTest::newRow("1920 × 1080 bei Skalierung 1,5") << QRect(0, 0, 1280, 720) << QMargins(1, 13, 1, 3)
                                                    << QPoint(10, 10) << QSize(1130, 686) << 0.88;
    QTest::newRow("1920 × 1080 bei Skalierung 2") << QRect(0, 0, 960, 540) << QMargins(1, 10, 1, 3)
                                                  << QPoint(10, 10) << QSize(847, 515) << 0.66;
    QTest::newRow("3840 × 2160 bei 200 % mit Taskleiste") << QRect(0, 0, 1920, 1056) << QMargins(1, 10, 1, 3)
                                                           << QPoint(10, 10) << QSize(1284, 780) << 1.0;
    QTest::newRow("Leiste oben") << QRect(0, 32, 1920, 1048) << openbox << QPoint(10, 32) << QSize(1284, 780)
                                 << 1.0;
    QTest::newRow("Leiste links auf 1366 × 768") << QRect(64, 0, 1302, 768) << openbox << QPoint(64, 10)
                                                 << QSize(1194, 725) << 0.93;
    QTest::newRow("Leiste oben auf 1366 × 768") << QRect(0, 27, 1366, 741) << openbox << QPoint(10, 27)
                                                << QSize(1168, 710) << 0.91;
    QTest::newRow("Rahmen noch unbekannt") << QRect(0, 0, 1366, 768) << QMargins() << QPoint(10, 10)
                                           << QSize(1245, 757) << 0.97;
    QTest::newRow("winziger Bildschirm: abgeschnitten") << QRect(0, 0, 8, 8) << openbox << QPoint(0, 0)
                                                        << QSize(6, 1) << kleinsterFaktor;
}

void TestFenstergeometrie::passeFensterAn()
{
    QFETCH(QRect, verfuegbar);
    QFETCH(QMargins, rahmen);
    QFETCH(QPoint, rahmenOben);
    QFETCH(QSize, innen);
    QFETCH(double, faktor);

    const Fensterplatz platz = ::passeFensterAn(verfuegbar, rahmen);
    QCOMPARE(platz.rahmenOben, rahmenOben);
    QCOMPARE(platz.innen, innen);
    QCOMPARE(platz.faktor, faktor);
    if (innen.height() > 1) { // a screen smaller than the frame leaves only a sliver
        QVERIFY(verfuegbar.contains(QRect(platz.rahmenOben, platz.innen.grownBy(rahmen))));
        // The whole window at one factor: what it would be at full size, scaled.
        QCOMPARE(platz.innen, skaliert(fensterInnen, platz.faktor));
    }
}

void TestFenstergeometrie::verkleinerungsHinweis_data()
{
    QTest::addColumn<double>("faktor");
    QTest::addColumn<QString>("hinweis");

    QTest::newRow("volle Größe") << 1.0 << QString();
    QTest::newRow("93 %") << 0.93
                          << QStringLiteral("Auf 93 % verkleinert, damit das Diagramm auf den Bildschirm passt.");
    QTest::newRow("70 %") << 0.70
                          << QStringLiteral("Auf 70 % verkleinert, damit das Diagramm auf den Bildschirm passt.");
}

void TestFenstergeometrie::verkleinerungsHinweis()
{
    QFETCH(double, faktor);
    QFETCH(QString, hinweis);
    QCOMPARE(::verkleinerungsHinweis(faktor), hinweis);
}

void TestFenstergeometrie::ordneAn_data()
{
    QTest::addColumn<QSize>("fenster");
    QTest::addColumn<QSize>("leinwand");
    QTest::addColumn<QRect>("sichtbar");
    QTest::addColumn<QRect>("button");

    // The canvas shows above the button's row only: below it the row is the window's own.
    const QSize button(200, 30);
    QTest::newRow("Maßstab 1,0: direkt darunter") << QSize(1284, 780) << QSize(1280, 750)
                                                  << QRect(2, 0, 1280, 750) << QRect(QPoint(542, 750), button);
    QTest::newRow("Maßstab 0,5: darunter, mittig") << QSize(1284, 780) << QSize(640, 375)
                                                   << QRect(322, 0, 640, 375) << QRect(QPoint(542, 375), button);
    QTest::newRow("Maßstab 1,03: über der Zeile abgeschnitten") << QSize(1284, 780) << QSize(1318, 773)
                                                                << QRect(0, 0, 1284, 750)
                                                                << QRect(QPoint(542, 750), button);
    QTest::newRow("Maßstab 2,0: am unteren Rand") << QSize(1284, 780) << QSize(2560, 1500)
                                                  << QRect(0, 0, 1284, 750) << QRect(QPoint(542, 750), button);
    QTest::newRow("von Hand vergrößert, Maßstab 2,0") << QSize(1800, 1000) << QSize(2560, 1500)
                                                      << QRect(0, 0, 1800, 970) << QRect(QPoint(800, 970), button);
    QTest::newRow("eine Zeile zu wenig") << QSize(1284, 779) << QSize(1280, 750) << QRect(2, 0, 1280, 749)
                                         << QRect(QPoint(542, 749), button);
    QTest::newRow("schmaler als der Button") << QSize(150, 100) << QSize(1280, 750) << QRect(0, 0, 150, 70)
                                             << QRect(QPoint(0, 70), button);
    QTest::newRow("niedriger als der Button") << QSize(1284, 20) << QSize(1280, 750) << QRect(2, 0, 1280, 0)
                                              << QRect(QPoint(542, 0), button);
}

void TestFenstergeometrie::ordneAn()
{
    QFETCH(QSize, fenster);
    QFETCH(QSize, leinwand);
    QFETCH(QRect, sichtbar);
    QFETCH(QRect, button);

    const Anordnung a = ::ordneAn(fenster, leinwand, button.size());
    QCOMPARE(a.leinwand, sichtbar);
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

void TestFenstergeometrie::hinweisRechtsVomButton_data()
{
    QTest::addColumn<QSize>("fenster");
    QTest::addColumn<QSize>("hinweis");
    QTest::addColumn<QRect>("erwartet");

    // Button 200 × 30 at x 542: the hint starts 12 px after it, centred in the button's row.
    QTest::newRow("passt") << QSize(1284, 780) << QSize(300, 18) << QRect(754, 756, 300, 18);
    QTest::newRow("zu breit: endet am Fensterrand") << QSize(1284, 780) << QSize(600, 18)
                                                    << QRect(754, 756, 530, 18);
    QTest::newRow("ohne Hinweis") << QSize(1284, 780) << QSize() << QRect(754, 765, 0, 0);
}

void TestFenstergeometrie::hinweisRechtsVomButton()
{
    QFETCH(QSize, fenster);
    QFETCH(QSize, hinweis);
    QFETCH(QRect, erwartet);

    const Anordnung a = ::ordneAn(fenster, QSize(1280, 750), QSize(200, 30), QSize(230, 18), hinweis);
    QCOMPARE(a.hinweis, erwartet);
    QVERIFY(a.hinweis.top() >= a.button.top());
    QVERIFY(a.hinweis.isEmpty() || a.hinweis.left() > a.button.right());
    QCOMPARE(a.zeile, ::ordneAn(fenster, QSize(1280, 750), QSize(200, 30), QSize(230, 18)).zeile);
}

void TestFenstergeometrie::verkleinert_data()
{
    QTest::addColumn<QSize>("leinwand");
    QTest::addColumn<double>("faktor");
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QRect>("sichtbar");
    QTest::addColumn<QRect>("buttonPlatz");

    // The button as its smaller font asks: 200 × 30 at full size, about scaled by the factor.
    QTest::newRow("volle Größe") << QSize(1280, 750) << 1.0 << QSize(200, 30) << QRect(2, 0, 1280, 750)
                                 << QRect(542, 750, 200, 30);
    QTest::newRow("70 %") << QSize(1280, 750) << 0.70 << QSize(140, 21) << QRect(1, 0, 896, 525)
                          << QRect(379, 525, 140, 21);
    QTest::newRow("70 %, Schrift etwas höher: über der Leinwand") << QSize(1280, 750) << 0.70 << QSize(146, 23)
                                                                  << QRect(1, 0, 896, 523) << QRect(376, 523, 146, 23);
    QTest::newRow("70 %, Maßstab 2,0") << QSize(2560, 1500) << 0.70 << QSize(140, 21) << QRect(0, 0, 899, 525)
                                       << QRect(379, 525, 140, 21);
    QTest::newRow("93 %") << QSize(1280, 750) << 0.93 << QSize(186, 28) << QRect(2, 0, 1190, 697)
                          << QRect(504, 697, 186, 28);
}

// The whole content at one factor: window and canvas as at full size scaled, the canvas shown
// down to the button's row, which ends at the window's bottom.
void TestFenstergeometrie::verkleinert()
{
    QFETCH(QSize, leinwand);
    QFETCH(double, faktor);
    QFETCH(QSize, button);
    QFETCH(QRect, sichtbar);
    QFETCH(QRect, buttonPlatz);

    const QSize fenster = skaliert(fensterInnen, faktor);
    const Anordnung a = ::ordneAn(fenster, skaliert(leinwand, faktor), button, QSize(160, 13), QSize(210, 13));
    QCOMPARE(a.leinwand, sichtbar);
    QCOMPARE(a.button, buttonPlatz);
    QCOMPARE(a.leinwand.top() + a.leinwand.height(), a.button.top());
    QCOMPARE(a.button.top() + a.button.height(), fenster.height());
    QVERIFY(QRect(QPoint(0, 0), fenster).contains(a.hinweis));
    QVERIFY(a.zeile.right() < a.button.left() && a.hinweis.left() > a.button.right());
}

QTEST_MAIN(TestFenstergeometrie)
#include "tst_fenstergeometrie.moc"
