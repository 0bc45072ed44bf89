// SPDX-License-Identifier: GPL-3.0-or-later
#include "bild.h"
#include "bildschirm.h"
#include "bildschirmfoto.h"
#include "diagrammfenster.h"
#include "klausur.h"
#include "tastatur.h"
#include "notenspiegel.h"

#include "diagrammbild.h"
#include "testhilfen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

// The chart window on the screens teachers use: small laptop screens, display scaling, task bars
// and Wayland. The same checks run on each screen the test scripts start; the window must fit,
// the save button must be reachable, and the picture must hold the whole chart and nothing
// black; the form's button and message line must stay in view after a failed press; the form's
// subject menu must lie inside the screen with every entry in reach.
class TestBildschirme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fenster_data();
    void fenster();
    void halbNebenDemBildschirm();
    void vomFormularBisZumBild();
    void formularNachFehler();
    void fachmenue_data();
    void fachmenue();

private:
    std::unique_ptr<Arbeitsordner> ordner;
};

namespace {

// Real input through the X server where xdotool can reach it; Wayland and Xwayland take
// the events in-process.
bool echteEingabe()
{
    return QGuiApplication::platformName() == u"xcb"_s
            && !QGuiApplication::primaryScreen()->name().startsWith(u"XWAYLAND"_s);
}

bool aufWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland"_s);
}

bool xdotool(const QStringList &argumente)
{
    return QProcess::execute(u"xdotool"_s, argumente) == 0;
}

// Screen pixels of a point given in the program's own (logical) global coordinates.
QPoint geraetePunkt(const QWidget *w, QPoint global)
{
    return (QPointF(global) * w->devicePixelRatioF()).toPoint();
}

void klicke(QPushButton *button)
{
    if (echteEingabe()) {
        const QPoint p = geraetePunkt(button, button->mapToGlobal(button->rect().center()));
        QVERIFY(xdotool({u"mousemove"_s, QString::number(p.x()), QString::number(p.y()),
                         u"click"_s, u"1"_s}));
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

void strgS(QWidget *fenster)
{
    if (echteEingabe())
        QVERIFY(xdotool({u"key"_s, u"--clearmodifiers"_s, u"ctrl+s"_s}));
    else
        QTest::keyClick(fenster, Qt::Key_S, Qt::ControlModifier);
}

// Shown, exposed, and placed and sized for good: the window fits itself to the screen once
// the window manager has told it its frame.
bool warteBisZurRuhe(QWidget *fenster)
{
    if (!QTest::qWaitForWindowExposed(fenster))
        return false;
    QRect zuletzt;
    QDeadlineTimer ruhig(300);
    const QDeadlineTimer frist(5000);
    while (!frist.hasExpired()) {
        const QRect jetzt = fenster->frameGeometry().united(fenster->geometry());
        if (jetzt != zuletzt) {
            zuletzt = jetzt;
            ruhig.setRemainingTime(300);
        } else if (ruhig.hasExpired()) {
            return true;
        }
        QTest::qWait(20);
    }
    return false;
}

bool warteAufDatei(const QString &name)
{
    return QTest::qWaitFor([&] { return QFileInfo(name).size() > 0; }, 5000);
}

QRect kastenImFenster(const QWidget *fenster, const QWidget *button)
{
    return aufnahmeBereich(QPoint(0, 0), fenster->size(), button->mapTo(fenster, QPoint(0, 0)).y());
}

QSize inGeraetepixeln(QSize logisch, double verhaeltnis)
{
    return (QSizeF(logisch) * verhaeltnis).toSize();
}

// Rows or columns of the picture that are black from edge to edge: a white chart has none,
// so each one is a part of the box that the screen did not show.
int schwarzeZeilen(const QImage &bild, bool spalten)
{
    const int n = spalten ? bild.width() : bild.height();
    const int laenge = spalten ? bild.height() : bild.width();
    int schwarz = 0;
    for (int i = 0; i < n; ++i) {
        bool alleSchwarz = true;
        for (int j = 0; j < laenge && alleSchwarz; ++j)
            alleSchwarz = (bild.pixel(spalten ? i : j, spalten ? j : i) & 0xffffff) == 0;
        schwarz += alleSchwarz;
    }
    return schwarz;
}

double faktorVon(QWidget *fenster)
{
    const auto *diagramm = dynamic_cast<Diagrammfenster *>(fenster);
    return diagramm ? diagramm->faktor() : 1;
}

// The saved picture: its box in device pixels, no black row or column, and the chart's own
// pixels (a rendering of the window's box), where only screen capture may differ at edges.
// Up to the chart scale 1.0 it holds the whole chart, drawn smaller where the screen is small.
void pruefeBild(QWidget *fenster, QPushButton *button, bool ganz = true)
{
    QImageReader leser(beispielBild);
    const QImage bild = leser.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!bild.isNull(), qPrintable(leser.errorString()));
    qInfo("Verkleinert auf %ld %%, Bild %d × %d", std::lround(faktorVon(fenster) * 100), bild.width(),
          bild.height());
    if (ganz) {
        const std::optional<QString> fehlt = diagrammbild::fehlt(bild);
        QVERIFY2(!fehlt, qPrintable(fehlt.value_or(QString())));
    }
    const QRect kasten = kastenImFenster(fenster, button);
    QCOMPARE(bild.size(), inGeraetepixeln(kasten.size(), fenster->devicePixelRatioF()));
    QCOMPARE(schwarzeZeilen(bild, false), 0);
    QCOMPARE(schwarzeZeilen(bild, true), 0);

    const QImage gerendert = fenster->grab(kasten).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(gerendert.size(), bild.size());
    qint64 anders = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x)
            anders += bild.pixel(x, y) != gerendert.pixel(x, y);
    }
    QVERIFY2(anders == 0, qPrintable(u"%1 von %2 Pixeln weichen vom Diagramm ab"_s.arg(anders).arg(
                              qint64(bild.width()) * bild.height())));
}

// The worked example on a white background, where a black row can only be a fault.
std::unique_ptr<Notenspiegel> weissesBeispiel(double size)
{
    Beispiel b;
    b.fnr = 1;
    b.size = size;
    return alsNotenspiegel(b);
}

// The window inside the screen's free area (Wayland places it itself: there only its size
// can be checked), the save button inside the window and on the screen.
void pruefePlatz(QWidget *fenster, QPushButton *button)
{
    const QRect frei = fenster->screen()->availableGeometry();
    const QRect rahmen = fenster->frameGeometry();
    if (aufWayland()) {
        // weston puts a new window right below its 32-pixel panel, which Qt isn't told of.
        QVERIFY2(rahmen.width() <= frei.width() && rahmen.height() + 32 <= frei.height(),
                 qPrintable(u"Rahmen %1×%2, Bildschirm %3×%4"_s.arg(rahmen.width()).arg(rahmen.height())
                                    .arg(frei.width()).arg(frei.height())));
    } else {
        QVERIFY2(frei.contains(rahmen),
                 qPrintable(u"Rahmen (%1, %2) %3×%4, frei (%5, %6) %7×%8"_s.arg(rahmen.x()).arg(rahmen.y())
                                    .arg(rahmen.width()).arg(rahmen.height()).arg(frei.x()).arg(frei.y())
                                    .arg(frei.width()).arg(frei.height())));
    }
    QVERIFY(fenster->rect().contains(button->geometry()));
    QVERIFY(button->isVisible());
    if (!aufWayland()) {
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY(fenster->screen()->geometry().contains(global));
    }
}


// The menu open, shown and placed.
bool warteAufMenue(QMenu *menu)
{
    return QTest::qWaitFor([menu] { return menu->isVisible() && menu->windowHandle()
                                           && menu->windowHandle()->isExposed(); }, 5000)
            && warteBisZurRuhe(menu);
}

// An entry lies whole in the part of the menu that shows.
bool sichtbar(QMenu *menu, QAction *eintrag)
{
    return menu->rect().contains(menu->actionGeometry(eintrag));
}

void taste(QWidget *ziel, Qt::Key key, const QString &name, Qt::KeyboardModifiers mod = {})
{
    if (echteEingabe())
        QVERIFY(xdotool({u"key"_s, u"--clearmodifiers"_s, name}));
    else
        QTest::keyClick(ziel, key, mod);
}

// The menu inside the screen: on X11 its place on the screen; on Wayland, where the compositor
// places it, no taller than the form below the button, which lies whole on the screen.
void pruefeMenueImBildschirm(const Klausur &k, QMenu *menu)
{
    const QRect frei = k.fenster->screen()->availableGeometry();
    if (aufWayland()) {
        const int unterKnopf = k.fenster->frameGeometry().bottom() + 1
                - k.wF->mapToGlobal(QPoint(0, k.wF->height())).y();
        QVERIFY2(menu->height() <= unterKnopf && menu->height() + 32 <= frei.height(),
                 qPrintable(u"Menü %1 hoch, Formular unter dem Knopf %2"_s.arg(menu->height()).arg(unterKnopf)));
    } else {
        QVERIFY2(frei.contains(menu->geometry()),
                 qPrintable(u"Menü (%1, %2) %3×%4, frei %5×%6"_s.arg(menu->x()).arg(menu->y()).arg(menu->width())
                                    .arg(menu->height()).arg(frei.width()).arg(frei.height())));
    }
    // One column: every entry starts at the same x.
    const QList<QAction *> eintraege = menu->actions();
    for (QAction *eintrag : eintraege)
        QCOMPARE(menu->actionGeometry(eintrag).x(), menu->actionGeometry(eintraege.first()).x());
}

// The menu opened by a click: the wheel over it, then a click on the last entry.
void waehleMitMaus(const Klausur &k, QMenu *menu)
{
    QVERIFY(warteAufMenue(menu));
    pruefeMenueImBildschirm(k, menu);
    const QList<QAction *> eintraege = menu->actions();
    QAction *letzter = eintraege.last();
    // The wheel over the menu brings the entries below its edge into view.
    for (int i = 0; i < eintraege.size() && !sichtbar(menu, letzter); ++i) {
        const QPoint mitte = menu->rect().center();
        if (echteEingabe()) {
            const QPoint p = geraetePunkt(menu, menu->mapToGlobal(mitte));
            QVERIFY(xdotool({u"mousemove"_s, QString::number(p.x()), QString::number(p.y()),
                             u"click"_s, u"5"_s}));
            QTest::qWait(30);
        } else {
            QWheelEvent rad(mitte, menu->mapToGlobal(mitte), {}, QPoint(0, -120), Qt::NoButton,
                            {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(menu, &rad);
        }
    }
    QVERIFY(QTest::qWaitFor([&] { return sichtbar(menu, letzter); }, 3000));
    pruefeMenueImBildschirm(k, menu);
    const QPoint ziel = menu->actionGeometry(letzter).center();
    if (echteEingabe()) {
        const QPoint p = geraetePunkt(menu, menu->mapToGlobal(ziel));
        QVERIFY(xdotool({u"mousemove"_s, QString::number(p.x()), QString::number(p.y())}));
        QTest::qWait(100);
        QVERIFY(xdotool({u"click"_s, u"1"_s}));
    } else {
        QTest::mouseClick(menu, Qt::LeftButton, {}, ziel);
    }
}


} // namespace

void TestBildschirme::initTestCase()
{
    qInfo("Plattform %s, Bildschirm %s %d×%d, Verhältnis %.2f", qPrintable(QGuiApplication::platformName()),
          qPrintable(QGuiApplication::primaryScreen()->name()),
          QGuiApplication::primaryScreen()->geometry().width(),
          QGuiApplication::primaryScreen()->geometry().height(),
          QGuiApplication::primaryScreen()->devicePixelRatio());
    QVERIFY2(QGuiApplication::platformName() != u"offscreen"_s,
             "läuft nur auf einem echten Bildschirm (tests/chart/auf_bildschirm.sh, auf_weston.sh)");
}

void TestBildschirme::init()
{
    ordner = std::make_unique<Arbeitsordner>();
    QVERIFY(ordner->ok());
    const QString assets = qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR") + "/assets/";
    QVERIFY(QFile::copy(assets + "Formular.jpg", "Formular.jpg"));
}

void TestBildschirme::cleanup()
{
    if (QMessageBox *box = offeneMeldung())
        box->close();
    ordner.reset();
}

void TestBildschirme::fenster_data()
{
    QTest::addColumn<double>("size");
    QTest::newRow("Maßstab 1,0") << 1.0;
    QTest::newRow("Maßstab 2,0") << 2.0;
}

void TestBildschirme::fenster()
{
    QFETCH(double, size);
    const auto n = weissesBeispiel(size);
    n->fenster->show();
    QVERIFY(warteBisZurRuhe(n->fenster));
    pruefePlatz(n->fenster, n->button);

    klicke(n->button);
    QVERIFY(warteAufDatei(beispielBild));
    QVERIFY(!offeneMeldung());
    QVERIFY(QFile::exists(beispielPdf));
    pruefeBild(n->fenster, n->button, size <= 1);
    // Drawn smaller only where the window doesn't fit at full size, and then said beside the button.
    const auto *diagramm = dynamic_cast<Diagrammfenster *>(n->fenster.data());
    QVERIFY(diagramm);
    QCOMPARE(diagramm->hinweis()->isVisible(), diagramm->faktor() < 1);
    if (diagramm->faktor() < 1)
        QVERIFY(n->fenster->rect().contains(diagramm->hinweis()->geometry()));
}

void TestBildschirme::halbNebenDemBildschirm()
{
    if (aufWayland())
        QSKIP("Unter Wayland setzt der Compositor die Fenster, nicht das Programm.");
    const auto n = weissesBeispiel(1.0);
    n->fenster->show();
    QVERIFY(warteBisZurRuhe(n->fenster));
    const QRect schirm = n->fenster->screen()->geometry();
    const QPoint ziel(schirm.right() + 1 - n->fenster->frameGeometry().width() / 2, 10);
    n->fenster->move(ziel);
    QVERIFY(QTest::qWaitFor([&] { return n->fenster->frameGeometry().topLeft() == ziel; }));
    QVERIFY(warteBisZurRuhe(n->fenster));
    QCOMPARE(n->fenster->frameGeometry().topLeft(), ziel); // dragged off stays off: no refit

    n->fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(n->fenster));
    strgS(n->fenster);
    QVERIFY(warteAufDatei(beispielBild));
    pruefeBild(n->fenster, n->button);
}

// The whole program as a teacher uses it: form, "Anzeige", chart window, save button, a
// second chart saved with Strg+S, and the event loops ending with the last window.
void TestBildschirme::vomFormularBisZumBild()
{
    Klausur k(false);
    Beispiel weiss;
    weiss.fnr = 1;
    weiss.logo.clear();
    QVERIFY(fuelleFormular(k, weiss));
    k.fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(k.fenster.get()));

    QList<QWidget *> diagramme;
    bool gespeichert = false;
    bool zweitesZurueck = false;
    bool zweitesGespeichert = false;
    QTimer::singleShot(0, k.fenster.get(), [&] {
        diagramme = offeneDiagramme();
        if (diagramme.size() != 1)
            return QApplication::closeAllWindows();
        QWidget *fenster = diagramme.first();
        auto *button = fenster->findChild<QPushButton *>();
        if (warteBisZurRuhe(fenster)) {
            pruefePlatz(fenster, button);
            klicke(button);
            gespeichert = warteAufDatei(beispielBild);
            if (gespeichert)
                pruefeBild(fenster, button);
        }
        // The second chart saves with Strg+S, typed into it; weston without a keyboard
        // activates no window, so there the button saves it.
        QTimer::singleShot(0, fenster, [&] {
            const QList<QWidget *> jetzt = offeneDiagramme();
            QWidget *zweites = jetzt.size() == 2 ? jetzt[jetzt.indexOf(diagramme.first()) == 0 ? 1 : 0] : nullptr;
            QVERIFY(QFile::remove(beispielBild));
            if (zweites && warteBisZurRuhe(zweites)) {
                zweites->activateWindow();
                if (aufWayland())
                    klicke(zweites->findChild<QPushButton *>());
                else if (QTest::qWaitForWindowActive(zweites))
                    strgS(zweites);
                zweitesGespeichert = warteAufDatei(beispielBild);
            }
            QApplication::closeAllWindows();
        });
        k.button->click(); // a second chart, its loop nested in the first one's
        zweitesZurueck = true;
    });
    QTest::mouseClick(k.button, Qt::LeftButton); // returns when the last window has gone
    if (QTest::currentTestFailed())
        return;
    QVERIFY(gespeichert);
    QVERIFY(zweitesGespeichert);
    QVERIFY(zweitesZurueck);
    QVERIFY(!k.fenster->isVisible());
    const QWidgetList fenster = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(fenster.begin(), fenster.end(), [](QWidget *w) { return w->isVisible(); }));
}

// A failed press on a form taller than the free area: "Anzeige" and the message that says what
// is wrong lie inside the free area, the fields scroll, and a second message keeps the width.
void TestBildschirme::formularNachFehler()
{
    Klausur k(false);
    Beispiel b;
    b.anzahl = 28;
    QVERIFY(fuelleFormular(k, b));
    k.fenster->show();
    QVERIFY(warteBisZurRuhe(k.fenster.get()));
    klicke(k.button);
    QVERIFY(QTest::qWaitFor([&] { return !k.label->text().isEmpty(); }, 3000));
    QCOMPARE(k.label->text(), u"Prüfen Sie die Anzahl an Noten, SuS und Fehlenden."_s);
    QVERIFY(warteBisZurRuhe(k.fenster.get()));
    const int breite = k.fenster->width();

    const QRect frei = freieFlaeche(k.fenster.get());
    const auto pruefeSichtbar = [&](QWidget *w) {
        QVERIFY(w->isVisible());
        const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (aufWayland()) {
            // Only the size can be checked: the compositor places the window.
            QVERIFY(k.fenster->frameGeometry().height() <= frei.height());
        } else {
            QVERIFY2(frei.contains(global), qPrintable(u"%1 bei (%2, %3) %4×%5, frei %6×%7"_s.arg(w->objectName())
                                                       .arg(global.x()).arg(global.y()).arg(global.width())
                                                       .arg(global.height()).arg(frei.width()).arg(frei.height())));
        }
    };
    pruefeSichtbar(k.button);
    pruefeSichtbar(k.label);
    qInfo("Formular %d × %d im freien Bereich %d × %d", k.fenster->frameGeometry().width(),
          k.fenster->frameGeometry().height(), frei.width(), frei.height());

    k.eLK->clear();
    klicke(k.button);
    QVERIFY(QTest::qWaitFor([&] { return k.label->text() == u"Geben Sie den Namen der Lehrkraft ein."_s; }, 3000));
    QVERIFY(warteBisZurRuhe(k.fenster.get()));
    QCOMPARE(k.fenster->width(), breite);
    pruefeSichtbar(k.button);
    pruefeSichtbar(k.label);
}

void TestBildschirme::fachmenue_data()
{
    QTest::addColumn<bool>("maus");
    QTest::newRow("Tastatur: Alt+F, Pfeiltasten, Eingabe") << false;
    QTest::newRow("Maus: Klick, Mausrad, Klick") << true;
}

// All 49 subjects within reach, the last one too, chosen as a teacher would.
void TestBildschirme::fachmenue()
{
    QFETCH(bool, maus);
    Klausur k(false);
    k.fenster->show();
    QVERIFY(warteBisZurRuhe(k.fenster.get()));
    QMenu *menu = k.wF->menu();
    const QList<QAction *> eintraege = menu->actions();
    QCOMPARE(eintraege.size(), 49);
    QAction *letzter = eintraege.last();
    QCOMPARE(letzter->text(), u"_______"_s);

    if (maus) {
        // A click runs the menu's own loop until it closes: the mouse works in there.
        bool gefahren = false;
        QObject::connect(menu, &QMenu::aboutToShow, menu, [&] {
            QTimer::singleShot(0, menu, [&] {
                waehleMitMaus(k, menu);
                (void)QTest::qWaitFor([menu] { return !menu->isVisible(); }, 3000);
                gefahren = true;
                menu->close(); // where a check failed, so that the click returns
            });
        }, Qt::SingleShotConnection);
        klicke(k.wF);
        QVERIFY(QTest::qWaitFor([&] { return gefahren; }, 30000));
        if (QTest::currentTestFailed())
            return;
    } else {
        if (aufWayland()) {
            // weston without a keyboard activates no window, so no shortcut fires: what Alt+F calls.
            oeffneMenueMitTastatur(k.wF);
        } else {
            k.fenster->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(k.fenster.get()));
            k.eD->setFocus();
            taste(k.eD, Qt::Key_F, u"alt+f"_s, Qt::AltModifier);
        }
        QVERIFY(warteAufMenue(menu));
        pruefeMenueImBildschirm(k, menu);
        // Each arrow key highlights the next entry and brings it into view.
        QCOMPARE(menu->activeAction(), eintraege.first());
        for (qsizetype i = 1; i < eintraege.size(); ++i) {
            taste(menu, Qt::Key_Down, u"Down"_s);
            QVERIFY2(QTest::qWaitFor([&] { return menu->activeAction() == eintraege.at(i); }, 3000),
                     qPrintable(eintraege.at(i)->text()));
            QVERIFY2(sichtbar(menu, eintraege.at(i)), qPrintable(eintraege.at(i)->text()));
        }
        pruefeMenueImBildschirm(k, menu);
        taste(menu, Qt::Key_Return, u"Return"_s);
    }
    QVERIFY(QTest::qWaitFor([&] { return !menu->isVisible(); }, 3000));
    QCOMPARE(k.varFach, u"_______"_s);
    QCOMPARE(k.wF->text(), u"_______"_s);
}

QTEST_MAIN(TestBildschirme)
#include "tst_bildschirme.moc"
