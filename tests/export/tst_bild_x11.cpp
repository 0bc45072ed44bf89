// SPDX-License-Identifier: GPL-3.0-or-later
#include "bild.h"
#include "bildschirmfoto.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include "bildschirmtest.h"
#include "testhilfen.h"

#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

// The picture as the X server shows the screen, other windows included; a window reaching
// beyond the screen's edge renders itself instead.
class TestBildX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fensterBisZumButton();
    void darueberliegendesFensterIstImBild();
    void jenseitsDesBildschirmsGerendert();
};

namespace {

const QString ueberschr = u"Mathematik 10 b KRÜ"_s;
// The file name that the heading above leads to: spaces become underscores, and umlauts stay.
const QString pngName = u"Mathematik_10_b_KRÜ.png"_s;
const QColor rot(200, 30, 40);
const QColor blau(20, 60, 200);
const QColor gruen(30, 180, 60);
const QColor magenta(220, 0, 220);

// The parent owns the new widget. Later siblings lie above earlier ones, so the red canvas has to
// be created before the marks on it.
QWidget *flaeche(QWidget *eltern, const QRect &geometrie, const QColor &farbe)
{
    auto *widget = new QWidget(eltern);
    widget->setGeometry(geometrie);
    widget->setAutoFillBackground(true);
    widget->setPalette(QPalette(farbe));
    return widget;
}

// The chart window's shape: 1284 × 780 inside, a red canvas with a blue mark at its top-left
// and a green one at its bottom-right, the save button right below the canvas.
struct Kartenfenster
{
    Kartenfenster()
    {
        fenster.resize(1284, 780);
        fenster.move(10, 10);
        flaeche(&fenster, QRect(0, 0, 1284, 740), rot);
        flaeche(&fenster, QRect(10, 10, 40, 40), blau);
        // Covers x 1234 to 1273 and y 690 to 729, so the tests' sample at (1254, 710) hits its
        // middle.
        flaeche(&fenster, QRect(1284 - 50, 740 - 50, 40, 40), gruen);
        button = new QPushButton(u"Als Bild und PDF abspeichern"_s, &fenster);
        // The top edge at 740 makes the expected picture 1284 × 740, although the window is 780
        // high.
        button->setGeometry(542, 740, 200, 40);
    }

    QWidget fenster;
    QPushButton *button;
};

QColor bildschirmFarbe(QPoint global)
{
    // Window 0 stands for the whole screen, so this reads what is really displayed at that point,
    // whichever window it belongs to.
    return QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

// Shown, placed by the window manager and painted on the screen.
bool aufDemBildschirm(QWidget &fenster, QPoint innenPunkt, const QColor &farbe)
{
    fenster.show();
    if (!QTest::qWaitForWindowExposed(&fenster))
        return false;
    // Until the window manager has added its frame, the inner and outer corners coincide. Waiting
    // for them to differ, and for the colour to appear, keeps later coordinates from being taken
    // too early. A window that never gets a frame ends in a timeout and false.
    return QTest::qWaitFor([&] {
        return fenster.mapToGlobal(QPoint(0, 0)) != fenster.frameGeometry().topLeft()
                && nahe(bildschirmFarbe(fenster.mapToGlobal(innenPunkt)), farbe);
    });
}

} // namespace

void TestBildX11::initTestCase()
{
    // A skip here, before the first test, skips the whole class.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("Kein X-Bildschirm (DISPLAY ist leer).");
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("Nur unter X11 liest das Programm den Bildschirm.");
}

void TestBildX11::fensterBisZumButton()
{
    Kartenfenster karte;
    QVERIFY(aufDemBildschirm(karte.fenster, QPoint(20, 20), blau));

    QTemporaryDir ordner;
    const SpeicherErgebnis ergebnis = speichereBild(nimmAuf(&karte.fenster, karte.button), ueberschr, ordner.path());
    QVERIFY2(ergebnis.ok, qPrintable(ergebnis.meldung));
    const QImage bild(ordner.filePath(pngName));
    QCOMPARE(bild.size(), QSize(1284, 740));
    QVERIFY(nahe(bild.pixelColor(20, 20), blau));
    QVERIFY(nahe(bild.pixelColor(0, 0), rot));
    // Row 739 is the last above the button, which covers x 542 to 741; a picture shifted by one
    // row would show the button here.
    QVERIFY(nahe(bild.pixelColor(640, 739), rot));
    QVERIFY(nahe(bild.pixelColor(1284 - 30, 740 - 30), gruen));
}

void TestBildX11::darueberliegendesFensterIstImBild()
{
    Kartenfenster karte;
    QVERIFY(aufDemBildschirm(karte.fenster, QPoint(20, 20), blau));
    QWidget decke;
    decke.resize(200, 100);
    decke.move(400, 300);
    decke.setAutoFillBackground(true);
    decke.setPalette(QPalette(magenta));
    // Magenta at the cover's centre shows that it is displayed and lies on top before the picture
    // is taken.
    QVERIFY(aufDemBildschirm(decke, QPoint(100, 50), magenta));

    QTemporaryDir ordner;
    QVERIFY(speichereBild(nimmAuf(&karte.fenster, karte.button), ueberschr, ordner.path()).ok);
    const QImage bild(ordner.filePath(pngName));
    // The picture starts at the chart window's inner corner, so subtracting that corner turns a
    // screen position into a pixel of the picture. It is measured because the window manager may
    // place either window elsewhere.
    const QPoint mitte = decke.mapToGlobal(QPoint(100, 50)) - karte.fenster.mapToGlobal(QPoint(0, 0));
    QVERIFY2(nahe(bild.pixelColor(mitte), magenta), qPrintable(bild.pixelColor(mitte).name()));
    QVERIFY(nahe(bild.pixelColor(20, 20), blau));
}

void TestBildX11::jenseitsDesBildschirmsGerendert()
{
    Kartenfenster karte;
    QVERIFY(aufDemBildschirm(karte.fenster, QPoint(20, 20), blau));
    const QRect schirm = karte.fenster.screen()->geometry();
    // right() is the last column on the screen, so about 400 columns of the window stay visible:
    // on a screen 1920 wide starting at 0, the window goes to x 1519.
    karte.fenster.move(schirm.right() - 400, 10);
    // A window manager that pushes the window back on the screen lets this wait time out, and then
    // there is nothing to test.
    if (!QTest::qWaitFor([&] { return karte.fenster.mapToGlobal(QPoint(0, 0)).x() > schirm.right() - 410; }))
        QSKIP("Der Fenstermanager lässt das Fenster nicht über den Rand hinaus.");
    // After the move the screen needs a moment to catch up; the mark has to be visible at its new
    // place first.
    QVERIFY(QTest::qWaitFor([&] { return nahe(bildschirmFarbe(karte.fenster.mapToGlobal(QPoint(20, 20))), blau); }));

    QTemporaryDir ordner;
    QVERIFY(speichereBild(nimmAuf(&karte.fenster, karte.button), ueberschr, ordner.path()).ok);
    const QImage bild(ordner.filePath(pngName));
    QCOMPARE(bild.size(), QSize(1284, 740));
    // The number of inner columns still on the screen. With right() 1919 and the inner edge at
    // 1520 it is 400, so column 399 is the last visible one and column 400 the first beyond the
    // edge; both have to be red.
    const int sichtbar = schirm.right() + 1 - karte.fenster.mapToGlobal(QPoint(0, 0)).x();
    QVERIFY(nahe(bild.pixelColor(20, 20), blau));
    QVERIFY(nahe(bild.pixelColor(sichtbar - 1, 100), rot));
    QVERIFY(nahe(bild.pixelColor(sichtbar, 100), rot));
    QVERIFY(nahe(bild.pixelColor(1284 - 30, 740 - 30), gruen));
    QVERIFY(nahe(bild.pixelColor(1283, 739), rot));
}

NOTENSPIEGEL_BILDSCHIRM_MAIN(TestBildX11)
#include "tst_bild_x11.moc"
