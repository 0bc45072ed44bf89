// SPDX-License-Identifier: GPL-3.0-or-later
#include "notenspiegel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include "bildschirmtest.h"
#include "testhilfen.h"

#include <QTest>
#include <QDeadlineTimer>
#include <QWindow>

#include <cmath>
#include <optional>

// The save button of a chart window on a real screen: picture and form side by side,
// wherever the window stands, and a message when something can't be written; the picture
// copied for another program, the same as the one saved.
class TestSpeichernX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void bildUndFormular_data();
    void bildUndFormular();
    void ohneVorlageBleibtDasBild();
    void bildNichtSchreibbar();
    void kopiertWieGespeichert_data();
    void kopiertWieGespeichert();

private:
    std::optional<Arbeitsordner> ordner;
};

namespace {

std::unique_ptr<Notenspiegel> zeigeBeispiel(QPoint rahmen = QPoint(10, 10))
{
    auto n = alsNotenspiegel();
    n->fenster->show();
    if (!QTest::qWaitForWindowExposed(n->fenster))
        return nullptr;
    // The real frame geometry arrives with the first expose; move only after that.
    QTest::qWait(100);
    if (rahmen != QPoint(10, 10)) {
        n->fenster->move(rahmen);
        QDeadlineTimer frist(3000);
        while (n->fenster->frameGeometry().topLeft() != rahmen && !frist.hasExpired())
            QTest::qWait(20);
    }
    n->fenster->raise();
    n->fenster->activateWindow();
    QTest::qWait(200);
    return n;
}

QPointF tortenPunkt(double winkel, double r)
{
    const double rad = winkel * M_PI / 180;
    return {640 + r * std::cos(rad), 210 - r * std::sin(rad)};
}

} // namespace

void TestSpeichernX11::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("Braucht einen X-Bildschirm mit Fenstermanager (scripts/test startet einen).");
}

void TestSpeichernX11::init()
{
    ordner.emplace();
    QVERIFY(ordner->ok());
    const QString assets = qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR") + "/assets/";
    QVERIFY(QFile::copy(assets + "Formular.jpg", "Formular.jpg"));
}

void TestSpeichernX11::cleanup()
{
    if (QMessageBox *box = offeneMeldung())
        box->close();
    ordner.reset();
}

void TestSpeichernX11::bildUndFormular_data()
{
    QTest::addColumn<QPoint>("rahmen");
    QTest::newRow("Anfangsplatz") << QPoint(10, 10);
    QTest::newRow("300 nach rechts und unten") << QPoint(310, 310);
}

void TestSpeichernX11::bildUndFormular()
{
    QFETCH(QPoint, rahmen);
    const auto n = zeigeBeispiel(rahmen);
    QVERIFY(n);
    QCOMPARE(n->fenster->frameGeometry().topLeft(), rahmen);

    QTest::mouseClick(n->button, Qt::LeftButton);
    QVERIFY(!offeneMeldung());
    QVERIFY(QFile::exists(beispielPdf));
    QImageReader leser(beispielBild);
    const QImage bild = leser.read();
    QVERIFY2(!bild.isNull(), qPrintable(leser.errorString()));
    QCOMPARE(bild.size(), QSize(1284, 750)); // the inner area down to the button's top
    QVERIFY(!bild.hasAlphaChannel());

    // The canvas sits 2 px from the window's left edge at this scale.
    const auto farbe = [&](QPointF leinwand) { return bild.pixelColor((leinwand + QPointF(2, 0)).toPoint()); };
    QCOMPARE(farbe(tortenPunkt(14.4, 90)), QColor(255, 215, 0));  // I, gold
    QCOMPARE(farbe(tortenPunkt(64.8, 40)), QColor(0, 0, 255));    // II, blue
    QCOMPARE(farbe(tortenPunkt(130, 90)), QColor(0, 255, 0));     // III, green
    QCOMPARE(farbe(tortenPunkt(240, 90)), QColor(0, 255, 255));   // IV, cyan
    QCOMPARE(farbe(tortenPunkt(310, 90)), QColor(255, 0, 0));     // V, red
    QCOMPARE(farbe(tortenPunkt(352.8, 100)), QColor(255, 0, 255)); // VI, magenta
    QCOMPARE(farbe({300, 373}), QColor(255, 215, 0));
    QCOMPARE(farbe({1000, 453}), QColor(0, 255, 0));
    QCOMPARE(farbe({220, 573}), QColor(255, 0, 255));
    QCOMPARE(farbe({1000, 700}), QColor(0, 0, 0)); // background
    QCOMPARE(farbe({118, 470}), QColor(255, 255, 255)); // axis over the bars

    // A second press replaces both files.
    QFile::resize(beispielBild, 10);
    QFile::resize(beispielPdf, 10);
    QTest::mouseClick(n->button, Qt::LeftButton);
    QVERIFY(QFileInfo(beispielBild).size() > 10000);
    QVERIFY(QFileInfo(beispielPdf).size() > QFileInfo("Formular.jpg").size());
}

void TestSpeichernX11::ohneVorlageBleibtDasBild()
{
    QVERIFY(QFile::remove("Formular.jpg"));
    const auto n = zeigeBeispiel();
    QVERIFY(n);
    QTest::mouseClick(n->button, Qt::LeftButton);
    QVERIFY(QFile::exists(beispielBild));
    QVERIFY(!QFile::exists(beispielPdf));
    QMessageBox *box = offeneMeldung();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Das Formular konnte nicht erstellt werden: „Formular.jpg“ "
                                         "fehlt oder ist kein lesbares JPEG-Bild."));
    QVERIFY(n->fenster->isVisible());
}

void TestSpeichernX11::bildNichtSchreibbar()
{
    QVERIFY(QDir().mkdir(beispielBild)); // a folder can't be replaced by the picture
    const auto n = zeigeBeispiel();
    QVERIFY(n);
    QTest::mouseClick(n->button, Qt::LeftButton);
    QVERIFY(QFileInfo(beispielBild).isDir());
    QVERIFY(!QFile::exists(beispielPdf)); // no form after a failed picture
    QMessageBox *box = offeneMeldung();
    QVERIFY(box);
    QVERIFY2(box->text().startsWith(QStringLiteral("Das Bild „%1“ konnte nicht gespeichert werden: ")
                                        .arg(beispielBild)),
             qPrintable(box->text()));
}

void TestSpeichernX11::kopiertWieGespeichert_data()
{
    // Each key pressed once the one before has been taken; "Rechtsklick" over the canvas.
    QTest::addColumn<QStringList>("schritte");
    QTest::newRow("Strg+C") << QStringList{"ctrl+c"};
    QTest::newRow("„Bild kopieren“ im Menü von Umschalt+F10") << QStringList{"shift+F10", "Return"};
    // The menu lies over the chart until the window has drawn itself again.
    QTest::newRow("„Bild kopieren“ im Menü über dem Diagramm") << QStringList{"Rechtsklick", "Down", "Return"};
}

void TestSpeichernX11::kopiertWieGespeichert()
{
    QFETCH(QStringList, schritte);
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QSKIP("Braucht xclip (scripts/test installiert es).");
    const auto n = zeigeBeispiel();
    QVERIFY(n);
    QTest::mouseClick(n->button, Qt::LeftButton);
    QVERIFY(!offeneMeldung());
    QApplication::clipboard()->clear();
    for (const QString &schritt : std::as_const(schritte)) {
        if (schritt == QStringLiteral("Rechtsklick")) {
            const QPoint ort = n->c->ansicht()->mapToGlobal(QPoint(500, 150));
            xdotool({"mousemove", QString::number(ort.x()), QString::number(ort.y()), "click", "3"});
        } else {
            xdotool({"key", schritt});
        }
        // By the keyboard the menu opens on its first entry, by the mouse on none.
        if (schritt != schritte.last())
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        if (schritt == QStringLiteral("shift+F10") || schritt == QStringLiteral("Down"))
            QTRY_COMPARE(static_cast<QMenu *>(QApplication::activePopupWidget())->activeAction(),
                         n->bildKopieren.data());
    }
    QTRY_VERIFY(QApplication::clipboard()->ownsClipboard());

    // Another program asks for it, as a letter or an e-mail pastes it; this one answers from
    // its event loop, which runs while the test waits.
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "image/png", "-o"});
    QTRY_VERIFY_WITH_TIMEOUT(xclip.state() == QProcess::NotRunning, 10000);
    QCOMPARE(xclip.exitCode(), 0);
    const QImage kopiert = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
    const QImage gespeichert(beispielBild);
    QVERIFY(!gespeichert.isNull());
    QCOMPARE(kopiert.size(), gespeichert.size());
    QCOMPARE(kopiert.convertToFormat(QImage::Format_RGB888), gespeichert.convertToFormat(QImage::Format_RGB888));
}

NOTENSPIEGEL_BILDSCHIRM_MAIN(TestSpeichernX11)
#include "tst_speichern_x11.moc"
