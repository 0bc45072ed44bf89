// SPDX-License-Identifier: GPL-3.0-or-later
#include "klausur.h"
#include "notenspiegel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include "bildschirmtest.h"
#include "testhilfen.h"

#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>

// Chart windows on a real screen with a window manager: where they open, how the form and
// several charts share the nested event loops, and the context menu opened by real keys.
class TestNotenspiegelX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fensterPlatz_data();
    void fensterPlatz();
    void mehrereFensterUndSchleifen();
    void speicherknopfZeigtFokus();
    void kontextmenue_data();
    void kontextmenue();
};

namespace {

// Runs schritt from inside whatever event loop runs next.
void spaeter(QObject *kontext, std::function<void()> schritt, int ms = 0)
{
    QTimer::singleShot(ms, kontext, std::move(schritt));
}

} // namespace

void TestNotenspiegelX11::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("Braucht einen X-Bildschirm mit Fenstermanager (scripts/test startet einen).");
}

void TestNotenspiegelX11::fensterPlatz_data()
{
    QTest::addColumn<double>("size");
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("2.0") << 2.0;
}

void TestNotenspiegelX11::fensterPlatz()
{
    QFETCH(double, size);
    Beispiel b;
    b.size = size;
    const auto n = alsNotenspiegel(b);
    n->fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(n->fenster));
    QTRY_VERIFY(n->fenster->geometry().topLeft() != n->fenster->frameGeometry().topLeft());
    QCOMPARE(n->fenster->frameGeometry().topLeft(), QPoint(10, 10));
    QCOMPARE(n->fenster->size(), QSize(1284, 780));
    QCOMPARE(n->fenster->mapToGlobal(QPoint(0, 0)), n->fenster->geometry().topLeft());
    n->fenster->close();
}

void TestNotenspiegelX11::mehrereFensterUndSchleifen()
{
    Arbeitsordner ordner;
    QVERIFY(ordner.ok());
    Klausur k(false);
    QVERIFY(fuelleFormular(k));
    k.fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(k.fenster.get()));

    QList<QWidget *> nachErstem, nachZweitem, nachFormular;
    bool formNochBenutzbar = false;
    bool zweiterDrueckenZurueck = false;
    // Everything below runs inside the nested loops that the presses start.
    spaeter(k.fenster.get(), [&] {
        nachErstem = offeneDiagramme();
        spaeter(k.fenster.get(), [&] {
            nachZweitem = offeneDiagramme();
            // The form takes typed input while charts are open: no chart blocks it.
            k.eLK->clear();
            QTest::keyClicks(k.eLK, QStringLiteral("XY"));
            formNochBenutzbar = k.eLK->text() == QStringLiteral("XY") && k.fenster->isVisible()
                    && !QApplication::activeModalWidget();
            k.fenster->close();
            spaeter(nachZweitem.value(0), [&] {
                nachFormular = offeneDiagramme();
                for (QWidget *w : nachFormular)
                    w->close();
            }, 50);
        });
        k.button->click(); // second press, nested inside the first chart's loop
        zweiterDrueckenZurueck = true;
    });
    k.button->click();

    QVERIFY(zweiterDrueckenZurueck);
    QCOMPARE(nachErstem.size(), 1);
    QCOMPARE(nachZweitem.size(), 2);
    QVERIFY(formNochBenutzbar);
    QCOMPARE(nachFormular.size(), 2); // closing the form leaves both charts
    QTRY_COMPARE(offeneDiagramme().size(), 0);
    QVERIFY(!k.fenster->isVisible());
}

void TestNotenspiegelX11::speicherknopfZeigtFokus()
{
    const auto n = alsNotenspiegel();
    n->fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(n->fenster));
    // The window has seen no key yet: the button has the focus and shows it all the same.
    QTRY_VERIFY(n->button->hasFocus());
    QTest::qWait(100);
    QScreen *bildschirm = n->fenster->screen();
    const auto aufDemBildschirm = [&] {
        const QPoint oben = n->button->mapToGlobal(QPoint(0, 0));
        return bildschirm->grabWindow(0, oben.x(), oben.y(), n->button->width(), n->button->height())
                .toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage mit = aufDemBildschirm();
    n->button->clearFocus();
    QTRY_VERIFY(!n->button->hasFocus());
    QTest::qWait(100);
    const QImage ohne = aufDemBildschirm();
    QCOMPARE(mit.size(), ohne.size());

    // The mark is the 2-pixel frame 2 pixels inside the edge, in the button's text colour;
    // the style may change the border of a focused button on its own.
    const QColor marke = n->button->palette().color(QPalette::ButtonText);
    const QRect rahmen = QRect(QPoint(0, 0), mit.size()).adjusted(2, 2, -3, -3);
    int aufDemRahmen = 0;
    int anderswo = 0;
    for (int y = 0; y < mit.height(); ++y) {
        for (int x = 0; x < mit.width(); ++x) {
            if (mit.pixelColor(x, y) == ohne.pixelColor(x, y))
                continue;
            const bool rand = std::abs(x - rahmen.left()) <= 1 || std::abs(x - rahmen.right()) <= 1
                    || std::abs(y - rahmen.top()) <= 1 || std::abs(y - rahmen.bottom()) <= 1;
            if (rand && mit.pixelColor(x, y) == marke)
                ++aufDemRahmen;
            else if (rahmen.adjusted(2, 2, -2, -2).contains(x, y))
                ++anderswo; // on the text, which stays as it was
        }
    }
    QVERIFY2(aufDemRahmen > 2 * mit.width(), qPrintable(QString::number(aufDemRahmen)));
    QCOMPARE(anderswo, 0);
    n->fenster->close();
}

void TestNotenspiegelX11::kontextmenue_data()
{
    QTest::addColumn<QString>("taste"); // empty for the mouse's right button
    QTest::newRow("Umschalt+F10") << "shift+F10";
    QTest::newRow("Menütaste") << "Menu";
    QTest::newRow("rechte Maustaste über dem Diagramm") << QString();
}

void TestNotenspiegelX11::kontextmenue()
{
    QFETCH(QString, taste);
    const auto n = alsNotenspiegel();
    n->fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(n->fenster));
    QTRY_VERIFY(n->button->hasFocus());
    QTest::qWait(100);
    const QPoint maus = n->c->ansicht()->mapToGlobal(QPoint(600, 450));
    if (taste.isEmpty())
        xdotool({"mousemove", QString::number(maus.x()), QString::number(maus.y()), "click", "3"});
    else
        xdotool({"key", taste});
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menue = static_cast<QMenu *>(QApplication::activePopupWidget());
    QStringList texte;
    for (const QAction *a : menue->actions())
        texte << a->text();
    QCOMPARE(texte, QStringList({"Bild kopieren", "PDF öffnen", "Ordner öffnen", "", "Probeseite des Vordrucks"}));
    // By the keyboard over the button that has the focus and on the first entry, which a
    // screen reader says at once; by the mouse where it was clicked.
    const QPoint ort = taste.isEmpty() ? maus : n->button->mapToGlobal(n->button->rect().center());
    QCOMPARE(menue->geometry().topLeft(), ort);
    QCOMPARE(menue->activeAction(), taste.isEmpty() ? nullptr : menue->actions().constFirst());
    xdotool({"key", "Escape"});
    QTRY_VERIFY(!menue->isVisible());
    QVERIFY(n->button->hasFocus());
    n->fenster->close();
}

NOTENSPIEGEL_BILDSCHIRM_MAIN(TestNotenspiegelX11)
#include "tst_notenspiegel_x11.moc"
