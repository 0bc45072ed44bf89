// SPDX-License-Identifier: GPL-3.0-or-later
#include "klausur.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include "bildschirmtest.h"
#include "testhilfen.h"

#include <QTest>

// The subject chosen without a mouse, and the focus mark of "Anzeige", with real key presses
// that the window manager delivers and the pixels on the screen.
class TestTastaturX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fachMitPfeiltasten();
    void fachMitAnfangsbuchstaben_data();
    void fachMitAnfangsbuchstaben();
    void escapeLaesstFach();
    void spaetesAltLaesstMenueOffen();
    void fokusmarkeAufAnzeige();

private:
    std::unique_ptr<Arbeitsordner> ordner;
    std::unique_ptr<Klausur> k;
};

namespace {

void tasten(const QStringList &namen)
{
    for (const QString &name : namen)
        xdotool({QStringLiteral("key"), name});
}

QMenu *offenesMenue(const Klausur &k)
{
    QDeadlineTimer frist(3000);
    while (!k.wF->menu()->isVisible() && !frist.hasExpired())
        QTest::qWait(10);
    return k.wF->menu()->isVisible() ? k.wF->menu() : nullptr;
}

bool warteBisZu(const QMenu *menu)
{
    QDeadlineTimer frist(3000);
    while (menu->isVisible() && !frist.hasExpired())
        QTest::qWait(10);
    return !menu->isVisible();
}

// What the screen shows of a widget, as the window manager composed it.
QImage aufDemBildschirm(QWidget *w)
{
    QTest::qWait(100); // the repaint after a focus change
    const QPoint oben = w->mapToGlobal(QPoint(0, 0));
    return w->screen()->grabWindow(0, oben.x(), oben.y(), w->width(), w->height()).toImage();
}

} // namespace

void TestTastaturX11::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("Braucht einen X-Bildschirm mit Fenstermanager (scripts/test startet einen).");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool ist nicht installiert.");
}

void TestTastaturX11::init()
{
    ordner = std::make_unique<Arbeitsordner>();
    QVERIFY(ordner->ok());
    k = std::make_unique<Klausur>(false);
    k->fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(k->fenster.get()));
    QVERIFY(warteAufFokus(k->eD));
    tasten({QStringLiteral("Tab")}); // into the date of the form
    QVERIFY(warteAufFokus(k->eDFormular));
}

void TestTastaturX11::cleanup()
{
    k.reset();
    ordner.reset();
}

void TestTastaturX11::fachMitPfeiltasten()
{
    QCOMPARE(k->wF->text(), QStringLiteral("BITTE DAS FACH AUSWÄHLEN"));
    tasten({QStringLiteral("alt+f")});
    QMenu *menu = offenesMenue(*k);
    QVERIFY(menu);
    QCOMPARE(menu->activeAction()->text(), QStringLiteral("Alt-Griechisch"));

    QStringList runter;
    for (int i = 0; i < 25; ++i) // from entry 1 to entry 26
        runter << QStringLiteral("Down");
    tasten(runter);
    QTRY_COMPARE(menu->activeAction()->text(), QStringLiteral("Musik"));
    tasten({QStringLiteral("Up"), QStringLiteral("Return")});
    QVERIFY(warteBisZu(menu));
    QCOMPARE(k->varFach, QStringLiteral("Mathematik"));
    QCOMPARE(k->wF->text(), QStringLiteral("Mathematik"));

    // The focus goes back where it was, and Tab goes on along the chain.
    QVERIFY(warteAufFokus(k->eDFormular));
    tasten({QStringLiteral("Tab")});
    QVERIFY(warteAufFokus(k->e1));
}

void TestTastaturX11::fachMitAnfangsbuchstaben_data()
{
    QTest::addColumn<QStringList>("buchstaben");
    QTest::addColumn<QString>("fach");
    QTest::newRow("m") << QStringList{"m"} << "Mathematik";
    QTest::newRow("m m") << QStringList{"m", "m"} << "Musik";
    QTest::newRow("m m m springt zurück") << QStringList{"m", "m", "m"} << "Mathematik";
    QTest::newRow("M groß") << QStringList{"shift+m"} << "Mathematik";
    QTest::newRow("i") << QStringList{"i"} << "IKG";
    QTest::newRow("p dann Pfeil") << QStringList{"p", "Down"} << "Physik";
    QTest::newRow("ü hat kein Fach") << QStringList{"udiaeresis"} << "Alt-Griechisch";
    QTest::newRow("Unterstrich") << QStringList{"underscore"} << "_______";
}

void TestTastaturX11::fachMitAnfangsbuchstaben()
{
    QFETCH(QStringList, buchstaben);
    QFETCH(QString, fach);
    tasten({QStringLiteral("alt+f")});
    QMenu *menu = offenesMenue(*k);
    QVERIFY(menu);
    tasten(buchstaben);
    QTRY_COMPARE(menu->activeAction()->text(), fach);
    tasten({QStringLiteral("Return")});
    QVERIFY(warteBisZu(menu));
    QCOMPARE(k->varFach, fach);
}

void TestTastaturX11::escapeLaesstFach()
{
    tasten({QStringLiteral("alt+f")});
    QMenu *menu = offenesMenue(*k);
    QVERIFY(menu);
    tasten({QStringLiteral("m"), QStringLiteral("Escape")});
    QVERIFY(warteBisZu(menu));
    QCOMPARE(k->varFach, QStringLiteral("BITTE DAS FACH AUSWÄHLEN"));
    QVERIFY(warteAufFokus(k->eDFormular));
}

// A screen reader's AT-SPI bridge hands Qt every key back late: the Alt of Alt+F arrives once
// the shortcut has opened the menu, and the menu must stay open for the arrow keys.
void TestTastaturX11::spaetesAltLaesstMenueOffen()
{
    tasten({QStringLiteral("alt+f")});
    QMenu *menu = offenesMenue(*k);
    QVERIFY(menu);
    QCoreApplication::postEvent(k->fenster->windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    QCoreApplication::postEvent(k->fenster->windowHandle(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier));
    QTest::qWait(200);
    QVERIFY(menu->isVisible());
    tasten({QStringLiteral("Down"), QStringLiteral("Return")});
    QVERIFY(warteBisZu(menu));
    QCOMPARE(k->varFach, QStringLiteral("Astronomie"));
}

void TestTastaturX11::fokusmarkeAufAnzeige()
{
    const QList<QWidget *> folge = erwarteteTabFolge(*k);
    QCOMPARE(folge.last(), k->button);
    QStringList tabs;
    for (qsizetype i = 2; i < folge.size() - 1; ++i) // from the date of the form
        tabs << QStringLiteral("Tab");
    tasten(tabs);
    QVERIFY(warteAufFokus(k->eFehlend));
    const QImage ohne = aufDemBildschirm(k->button);
    const QSize groesse = k->button->size();
    const QPoint platz = k->button->pos();
    tasten({QStringLiteral("Tab")});
    QVERIFY(warteAufFokus(k->button));
    const QImage mit = aufDemBildschirm(k->button);
    QCOMPARE(k->button->size(), groesse);
    QCOMPARE(k->button->pos(), platz);
    QCOMPARE(mit.size(), ohne.size());

    // Still white on blue; the focus adds white pixels, none of them on the button's edge.
    int mehrWeiss = 0;
    int blau = 0;
    for (int y = 0; y < mit.height(); ++y) {
        for (int x = 0; x < mit.width(); ++x) {
            const QColor a = ohne.pixelColor(x, y);
            const QColor b = mit.pixelColor(x, y);
            if (b == Qt::white && a != Qt::white)
                ++mehrWeiss;
            blau += b == QColor(Qt::blue);
        }
    }
    QVERIFY2(mehrWeiss > 2 * (mit.width() / 2), qPrintable(QString::number(mehrWeiss)));
    QVERIFY2(blau > mit.width() * mit.height() / 2, qPrintable(QString::number(blau)));
    QCOMPARE(mit.pixelColor(0, mit.height() / 2), ohne.pixelColor(0, ohne.height() / 2));
    // A tidy mark stays clear of border and text: nothing light (border, letters) lies right
    // beside any pixel it adds.
    for (int y = 0; y < mit.height(); ++y) {
        for (int x = 0; x < mit.width(); ++x) {
            if (mit.pixelColor(x, y) != Qt::white || ohne.pixelColor(x, y) == Qt::white)
                continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint nachbar(x + dx, y + dy);
                    QVERIFY2(ohne.rect().contains(nachbar) && ohne.pixelColor(nachbar).red() < 100,
                             qPrintable(QStringLiteral("Fokusrahmen berührt bei (%1, %2) Rand oder Schrift")
                                            .arg(x).arg(y)));
                }
            }
        }
    }

    // Back to the entry: the mark goes away again.
    tasten({QStringLiteral("shift+Tab")});
    QVERIFY(warteAufFokus(k->eFehlend));
    QCOMPARE(aufDemBildschirm(k->button), ohne);
}

NOTENSPIEGEL_BILDSCHIRM_MAIN(TestTastaturX11)
#include "tst_tastatur_x11.moc"
