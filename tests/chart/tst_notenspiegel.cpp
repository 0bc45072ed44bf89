// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagrammfenster.h"
#include "masse.h"
#include "notenspiegel.h"
#include "notentabelle.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPen>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include "testhilfen.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

// The chart window: its frame, canvas, heading, logo, the items in the order they are drawn, the
// line on grades 5 and 6 beside the button, what the button tells a screen reader, and the
// context menu that copies the picture and opens what a save wrote.
class TestNotenspiegel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fensterUndLeinwand_data();
    void fensterUndLeinwand();
    void zeichenfolgeDesBeispiels();
    void zeigerUndFarbenBeiWeiss();
    void logo_data();
    void logo();
    void behaeltSeineWerte();
    void skalierungBleibtGanz();
    void fensterSchliessenLoeschtNurFenster();
    void fuenfenUndSechsen_data();
    void fuenfenUndSechsen();
    void knopfSagtDasDiagramm();
    void kontextmenue();
    void speichernSagtWo();
    void kopieren_data();
    void kopieren();
    void oeffnen_data();
    void oeffnen();
    void probeseite();
};

namespace {

// Ascending order lists the lowest item first, and items with equal z value in the order they were
// added. The tests can therefore use an index into this list as the position in the drawing order:
// first() is drawn first, last() lies on top.
QList<QGraphicsItem *> items(const Notenspiegel &n)
{
    return n.c->szene()->items(Qt::AscendingOrder);
}

// Texts are compared by their centre, because pos() is a corner that moves with the text's width
// and font.
QPointF mitte(const QGraphicsItem *item)
{
    return item->sceneBoundingRect().center();
}

// The expected state of one text item. Don't mix up punkt, the centre in scene coordinates, and
// punkte, the font size in points.
struct Text
{
    QString text;
    QPointF punkt;
    int punkte;
    QColor farbe;
};

// A failed check returns only from this helper, not from the test that called it. The failure is
// recorded, but the caller goes on with its next item.
void pruefeText(const QGraphicsItem *item, const Text &soll)
{
    auto *text = dynamic_cast<const QGraphicsSimpleTextItem *>(item);
    QVERIFY2(text, qPrintable(soll.text));
    QCOMPARE(text->text(), soll.text);
    QCOMPARE(mitte(text), soll.punkt);
    QCOMPARE(text->font().pointSize(), soll.punkte);
    // QFontInfo reports the font that is really used, so this fails on a machine that substitutes
    // another family.
    QCOMPARE(QFontInfo(text->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(text->brush().color(), soll.farbe);
}

} // namespace

void TestNotenspiegel::fensterUndLeinwand_data()
{
    // The values of each row below must follow the order and types of these columns.
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("fnr");
    QTest::addColumn<QSize>("leinwand");
    QTest::addColumn<QPoint>("leinwandPos");
    QTest::addColumn<QPointF>("ueberschrift");
    QTest::addColumn<int>("punkte");
    QTest::addColumn<bool>("buttonUnterDerLeinwand");

    // The canvas is centred in the 1284 pixel wide window: (1284 - 1280) / 2 = 2.
    QTest::newRow("1.0 schwarz") << 1.0 << 0 << QSize(1280, 750) << QPoint(2, 0) << QPointF(640, 50) << 32
                                 << true;
    QTest::newRow("0.5 weiss") << 0.5 << 1 << QSize(640, 375) << QPoint(322, 0) << QPointF(320, 25) << 24
                               << true;
    // 1280 × 0.51 = 652.8 gives 653 and 750 × 0.51 = 382.5 gives 383. The left edge (1284 - 653) /
    // 2 = 315.5 drops its half, and so does the heading's height 50 × 0.51 = 25.5.
    QTest::newRow("0.51 rundet halb auf") << 0.51 << 0 << QSize(653, 383) << QPoint(315, 0)
                                          << QPointF(326, 25) << 24 << true;
    // Centring would give a negative left edge here, (1284 - 2560) / 2 = -638; the canvas starts
    // at 0 instead and is cut off at the right and bottom.
    QTest::newRow("2.0 groesser als Fenster") << 2.0 << 1 << QSize(2560, 1500) << QPoint(0, 0)
                                              << QPointF(1280, 100) << 32 << false;
}

void TestNotenspiegel::fensterUndLeinwand()
{
    QFETCH(double, size);
    QFETCH(int, fnr);
    QFETCH(QSize, leinwand);
    QFETCH(QPoint, leinwandPos);
    QFETCH(QPointF, ueberschrift);
    QFETCH(int, punkte);
    QFETCH(bool, buttonUnterDerLeinwand);

    Beispiel b;
    b.fnr = fnr;
    b.size = size;
    const auto n = alsNotenspiegel(b);
    QWidget *f = n->fenster;
    QVERIFY(f->isWindow());
    QCOMPARE(f->parentWidget(), nullptr);
    QCOMPARE(f->windowTitle(), QStringLiteral("Notenspiegel"));
    QCOMPARE(f->size(), QSize(1284, 780));
    QVERIFY(!f->isVisible()); // shown only once starteGUI runs

    QGraphicsView *view = n->c->ansicht();
    QCOMPARE(view->parentWidget(), f);
    // The canvas shows above the button's row, cut at the window's right edge.
    const int buttonOben = n->button->y();
    QCOMPARE(view->size(), QSize(std::min(leinwand.width(), 1284), std::min(leinwand.height(), buttonOben)));
    QCOMPARE(view->pos(), leinwandPos);
    QCOMPARE(view->sceneRect(), QRectF(QPointF(0, 0), leinwand));
    QCOMPARE(view->frameShape(), QFrame::NoFrame);
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->mapFromScene(QPointF(0, 0)), QPoint(0, 0));
    QCOMPARE(view->mapFromScene(QPointF(100, 70)), QPoint(100, 70));
    // A wheel over the canvas doesn't move it: the window shows its top-left part, as saved.
    QWheelEvent rad(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -240),
                    Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &rad);
    QCOMPARE(view->mapFromScene(QPointF(0, 0)), QPoint(0, 0));
    QCOMPARE(n->c->szene()->backgroundBrush().color(), fnr ? QColor(Qt::white) : QColor(Qt::black));

    QCOMPARE(n->button->text(), QStringLiteral("Als Bild und PDF abspeichern"));
    QCOMPARE(n->button->parentWidget(), f);
    if (buttonUnterDerLeinwand) {
        QCOMPARE(n->button->y(), leinwand.height()); // directly below, no gap
    } else { // along the bottom edge, over the canvas's hidden part, so that it can be reached
        QCOMPARE(n->button->geometry().bottom(), 780 - 1);
        QCOMPARE(f->childAt(n->button->geometry().center()), n->button.data());
    }
    // Centred in the window at its own size: pixels 0 to 1283 have the middle 641.
    QCOMPARE(n->button->size(), n->button->sizeHint());
    QCOMPARE(n->button->geometry().center().x(), 641);

    const QColor kontrast = fnr ? QColor(Qt::black) : QColor(Qt::white);
    pruefeText(items(*n).first(), {beispielUeberschrift,
                                   ueberschrift, punkte, kontrast});
}

// Walks through the items with one running index. Each check moves it on, so an item that is
// added, dropped or drawn in another place makes the later checks fail too.
void TestNotenspiegel::zeichenfolgeDesBeispiels()
{
    const auto n = alsNotenspiegel();
    const QList<QGraphicsItem *> alle = items(*n);
    // heading; 6 slices with 6 counts, 6 numerals and one pointer; marker; 6 × (bar, label, count);
    // axis; caption; credit line
    QCOMPARE(alle.size(), 1 + 19 + 1 + 18 + 3);
    const QColor weiss(Qt::white);
    // Index 0 is the heading, which fensterUndLeinwand() checks.
    int i = 1;

    // The counts stand about 128 pixels from the pie's centre (640, 210), outside its radius of
    // 110, and the numerals about 76 pixels, inside it. Both lie on the middle angle of their
    // slice, for the first one 14.4°.
    const QPointF zahl[6] = {{764, 178}, {694, 94}, {521, 163}, {616, 336}, {744, 285}, {767, 226}};
    const QPointF ziffer[6] = {{714, 191}, {672, 141}, {569, 182}, {626, 285}, {702, 255}, {716, 219}};
    // The 25 grades share 360°, so each takes 14.4°. Two of grade 1 end at 28.8°, five of grade 2
    // add 72° and end at 100.8°, and so on.
    const double start[6] = {0, 28.8, 100.8, 216, 302.4, 345.6};
    const QStringList anzahl{"2", "5", "8", "6", "3", "1"};
    for (int g = 0; g < 6; ++g) {
        auto *stueck = dynamic_cast<QGraphicsPathItem *>(alle[i++]);
        QVERIFY(stueck);
        QCOMPARE(stueck->brush().color(), x11Farbe(notentabelle[g].fuellfarbe));
        QCOMPARE(stueck->pen().color(), QColor(Qt::black));
        QCOMPARE(stueck->pen().widthF(), 1.0);
        const QPainterPath pfad = stueck->path();
        QCOMPARE(QPointF(pfad.elementAt(0)), QPointF(640, 210));
        const qreal rad = qDegreesToRadians(start[g]);
        // Element 0 of the path is the centre and element 1 the start of the arc. The sine is
        // subtracted because y grows downwards in the scene while angles run counterclockwise.
        const QPointF rand = pfad.elementAt(1);
        QVERIFY2(QLineF(rand, QPointF(640 + 110 * std::cos(rad), 210 - 110 * std::sin(rad))).length() < 0.1,
                 "the slice starts at its start angle");
        // Intersecting leaves a rectangle unchanged only if it lies inside the other one, here the
        // square around the pie.
        QCOMPARE(pfad.boundingRect().united(QRectF(640, 210, 0, 0)).intersected(QRectF(530, 100, 220, 220)),
                 pfad.boundingRect().united(QRectF(640, 210, 0, 0)));
        pruefeText(alle[i++], {anzahl[g], zahl[g], 18, weiss});
        pruefeText(alle[i++], {QString::fromLatin1(notentabelle[g].ziffer), ziffer[g], 18,
                               x11Farbe(notentabelle[g].zifferfarbe)});
        // The average is 81 / 25 = 3.24, so the pointer belongs to class III. It follows that
        // slice's numeral directly, before slices IV to VI, and reaches about half the radius
        // along the middle angle 158.4°.
        if (g == 2) {
            auto *zeiger = dynamic_cast<QGraphicsLineItem *>(alle[i++]);
            QVERIFY(zeiger);
            QCOMPARE(zeiger->line(), QLineF(640, 210, 589, 190));
            QCOMPARE(zeiger->pen().widthF(), 3.0);
            QCOMPARE(zeiger->pen().color(), x11Farbe("yellow"));
        }
    }
    auto *marker = dynamic_cast<QGraphicsPolygonItem *>(alle[i++]);
    QVERIFY(marker);
    // The tip points right, at the height of the pie's centre and 5 pixels from its left edge at
    // 530.
    QCOMPARE(marker->polygon(), QPolygonF({{525, 210}, {520, 205}, {520, 215}}));
    QCOMPARE(marker->pen().style(), Qt::NoPen);
    QCOMPARE(marker->brush().color(), weiss);

    // In this example each student adds 130 pixels to the right of the axis at 118: 118 + 2 × 130
    // = 378 and 118 + 8 × 130 = 1158.
    const double rechts[6] = {378, 768, 1158, 898, 508, 248};
    const QStringList label{"I:", "II:", "III:", "IV:", "V:", "VI:"};
    for (int g = 0; g < 6; ++g) {
        auto *balken = dynamic_cast<QGraphicsRectItem *>(alle[i++]);
        QVERIFY(balken);
        QCOMPARE(balken->rect(), QRectF(QPointF(75, 358 + 40 * g), QPointF(rechts[g], 388 + 40 * g)));
        QCOMPARE(balken->brush().color(), x11Farbe(notentabelle[g].fuellfarbe));
        QCOMPARE(balken->pen().color(), QColor(Qt::black));
        pruefeText(alle[i++], {label[g], QPointF(55, 373 + 40 * g), 18, weiss});
        pruefeText(alle[i++], {anzahl[g], QPointF(rechts[g] + 20, 373 + 40 * g), 18, weiss});
    }
    auto *achse = dynamic_cast<QGraphicsLineItem *>(alle[i++]);
    QVERIFY(achse);
    // The axis runs from the top of the first bar to the bottom of the last, 388 + 5 × 40 = 588.
    // It comes after the bars so that it stays visible across them.
    QCOMPARE(achse->line(), QLineF(118, 358, 118, 588));
    QCOMPARE(achse->pen().widthF(), 2.0);
    QCOMPARE(achse->pen().color(), weiss);
    pruefeText(alle[i++], {QStringLiteral("Durchschnitt: III (3.24)"), QPointF(156, 613), 18, weiss});
    auto *credit = dynamic_cast<QGraphicsSimpleTextItem *>(alle[i++]);
    QVERIFY(credit);
    QVERIFY(!credit->text().isEmpty());
    // The text is compared with itself on purpose of place, size and colour alone; its wording is
    // left open.
    pruefeText(credit, {credit->text(), QPointF(640, 653), 12, weiss});
}

void TestNotenspiegel::zeigerUndFarbenBeiWeiss()
{
    // 5 students with grade 1 and 5 with grade 5: class III has no slice but gets the pointer.
    Notenspiegel n(5, 0, 0, 0, 5, 0, "A", "7", "a", 10, 0, "Physik", "", "", 1, 1.0);
    const QList<QGraphicsItem *> alle = items(n);
    QList<QGraphicsLineItem *> linien;
    int scheiben = 0;
    for (QGraphicsItem *item : alle) {
        if (auto *l = dynamic_cast<QGraphicsLineItem *>(item))
            linien << l;
        scheiben += dynamic_cast<QGraphicsPathItem *>(item) != nullptr;
    }
    QCOMPARE(scheiben, 6); // empty slices are drawn too
    QCOMPARE(linien.size(), 2);
    // The average is (5 × 1 + 5 × 5) / 10 = 3. Grade 1 fills 0° to 180°, so the empty slice III
    // sits at 180° and the pointer goes straight left.
    QCOMPARE(linien[0]->line(), QLineF(640, 210, 586, 210));
    QCOMPARE(linien[0]->pen().color(), x11Farbe("yellow"));
    QCOMPARE(linien[1]->pen().color(), QColor(Qt::black)); // axis in the contrast colour
    pruefeText(alle.first(), {QStringLiteral("Physik 7 a A"), QPointF(640, 50), 32, QColor(Qt::black)});
}

void TestNotenspiegel::logo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("inhalt"); // "asset" copies the project's logo
    QTest::addColumn<bool>("gezeigt");
    QTest::newRow("logo.gif") << "logo.gif" << QByteArray("asset") << true;
    // The same readable picture is refused in this row and the next, so the name must end in
    // lower-case .gif, whatever the content.
    QTest::newRow("Endung gross") << "logo.GIF" << QByteArray("asset") << false;
    QTest::newRow("png-Endung") << "logo.png" << QByteArray("asset") << false;
    QTest::newRow("leer") << "" << QByteArray() << false;
    QTest::newRow("fehlt") << "fehlt.gif" << QByteArray() << false;
    QTest::newRow("kein Bild") << "kaputt.gif" << QByteArray("GIF89a kaputt") << false;
    QTest::newRow("Verzeichnis") << "ordner.gif" << QByteArray("dir") << false;
    QTest::newRow("PNG unter .gif wird gezeigt") << "bild.gif" << QByteArray("png") << true;
    // A GIF that claims 65535 × 65535 pixels: more than the image reader may allocate.
    QByteArray riesig("GIF89a\xff\xff\xff\xff\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                      "\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00\x3b",
                      35);
    // The array above gets its length of 35 explicitly, since it contains zero bytes and would
    // otherwise end at the first one.
    QTest::newRow("riesig") << "riesig.gif" << riesig << false;
}

void TestNotenspiegel::logo()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, gezeigt);
    Arbeitsordner ordner;
    QVERIFY(ordner.ok());
    // If the variable is unset, this becomes /assets/logo.gif, and the rows that copy the logo
    // depend on a file there.
    const QString asset = qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR") + "/assets/logo.gif";
    if (inhalt == "asset") {
        QVERIFY(QFile::copy(asset, name));
    } else if (inhalt == "png") {
        QVERIFY(QImage(asset).save(name, "PNG"));
    } else if (inhalt == "dir") {
        QVERIFY(QDir().mkdir(name));
    } else if (!inhalt.isEmpty()) {
        // The file is closed at the end of this block, which writes out its content before
        // zeigeLogo() reads it.
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    const auto n = alsNotenspiegel();
    const qsizetype vorherAnzahl = items(*n).size();
    // The result and the scene must agree: a refused logo adds no item.
    QCOMPARE(n->zeigeLogo(name), gezeigt);
    QCOMPARE(items(*n).size(), vorherAnzahl + (gezeigt ? 1 : 0));
    if (gezeigt) {
        auto *pixmap = dynamic_cast<QGraphicsPixmapItem *>(items(*n).last());
        QVERIFY(pixmap);
        QCOMPARE(pixmap->pos(), QPointF(35, 35));
        // The size of the original also holds for the PNG row, whose file is made from the same
        // picture. The logo is shown unscaled.
        QCOMPARE(pixmap->pixmap().size(), QImage(asset).size());
    }
}

// Two charts exist side by side with different values, so state shared between them would show up
// here.
void TestNotenspiegel::behaeltSeineWerte()
{
    const auto a = alsNotenspiegel();
    Notenspiegel b(0, 1, 9, 2, 0, 0, " Hb", "9", "c", 12, 0, "Chemie", "", "05.02.2024", 1, 2.0);
    QCOMPARE(a->ueberschr, beispielUeberschrift);
    // The teacher's leading blank is kept, which gives two blanks after the c.
    QCOMPARE(b.ueberschr, QStringLiteral("Chemie 9 c  Hb"));
    QCOMPARE(a->durchschnittg, QStringLiteral("III"));
    // One 2, nine 3s and two 4s: (2 + 27 + 8) / 12.
    QCOMPARE(b.durchschnitt, 37.0 / 12);
    QCOMPARE(b.lk, QStringLiteral(" Hb"));
    QCOMPARE(b.datum, QString());
    QCOMPARE(b.datumFormular, QStringLiteral("05.02.2024"));
    QCOMPARE(b.fnr, 1);
    // The 25 grades and the 2 in fehlend add up to 27. QCOMPARE needs the same type on both sides,
    // hence qint64.
    QCOMPARE(a->anzahl, qint64(27));
    QCOMPARE(a->fehlend, qint64(2));
    QCOMPARE(a->fuenfen, qint64(3));
    QCOMPARE(b.dreien, qint64(9));
}

void TestNotenspiegel::skalierungBleibtGanz()
{
    // Every position of the form's slider reaches the chart as the same whole per cent, from a
    // submission and from the values one by one, and sizes the canvas as the measures say.
    for (int slider = 50; slider <= 200; ++slider) {
        Abgabe abgabe = beispielAbgabe();
        abgabe.slider = slider;
        const Notenspiegel ausAbgabe(abgabe);
        Beispiel b;
        b.size = slider / 100.0;
        const auto einzeln = alsNotenspiegel(b);
        const Masse masse = berechneMasse(abgabe.noten, slider / 100.0);
        const QRectF leinwand(0, 0, masse.leinwandBreite, masse.leinwandHoehe);
        QCOMPARE(ausAbgabe.klausur.slider, slider);
        QCOMPARE(einzeln->klausur.slider, slider);
        QCOMPARE(ausAbgabe.c->ansicht()->sceneRect(), leinwand);
        QCOMPARE(einzeln->c->ansicht()->sceneRect(), leinwand);
    }
}

void TestNotenspiegel::fensterSchliessenLoeschtNurFenster()
{
    const auto n = alsNotenspiegel();
    const auto m = alsNotenspiegel();
    n->fenster->show();
    m->fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(n->fenster));
    n->fenster->close();
    // The guarded pointers turn null when their widgets are deleted. That may happen only in a
    // later turn of the event loop, so this check is retried.
    QTRY_VERIFY(!n->fenster); // deleted with its canvas and button
    QVERIFY(!n->button);
    QVERIFY(m->fenster && m->fenster->isVisible());
    // The chart object outlives its window, and its values stay readable.
    QCOMPARE(n->ueberschr, beispielUeberschrift);
}

namespace {

// How many pixels of a widget's own rendering are near enough to a colour: the cores of
// antialiased text strokes.
int pixelIn(QWidget *w, QColor farbe)
{
    const QImage bild = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QColor p = bild.pixelColor(x, y);
            n += std::abs(p.red() - farbe.red()) < 60 && std::abs(p.green() - farbe.green()) < 60
                    && std::abs(p.blue() - farbe.blue()) < 60;
        }
    }
    return n;
}

} // namespace

void TestNotenspiegel::fuenfenUndSechsen_data()
{
    QTest::addColumn<Anzahlen>("noten");
    QTest::addColumn<double>("size");
    QTest::addColumn<QStringList>("texte");

    const Anzahlen beispiel{2, 5, 8, 6, 3, 1};
    QTest::newRow("4 von 25") << beispiel << 1.0 << QStringList{"Noten 5 und 6: 4 von 25 (16 %)"};
    QTest::newRow("0 von 25") << Anzahlen{5, 5, 5, 10, 0, 0} << 1.0
                              << QStringList{"Noten 5 und 6: 0 von 25 (0 %)"};
    QTest::newRow("genau ein Drittel") << Anzahlen{4, 4, 4, 8, 5, 5} << 1.0
                                       << QStringList{"Noten 5 und 6: 10 von 30 (33 %)"};
    QTest::newRow("knapp darüber, rot") << Anzahlen{4, 4, 4, 9, 6, 5} << 1.0
                                        << QStringList{"Noten 5 und 6: 11 von 32 (34 %)", " – mehr als ein Drittel"};
    QTest::newRow("Maßstab 0,5") << beispiel << 0.5 << QStringList{"Noten 5 und 6: 4 von 25 (16 %)"};
    QTest::newRow("Maßstab 2,0: über der Leinwand") << Anzahlen{0, 0, 0, 1, 1, 1} << 2.0
                                                    << QStringList{"Noten 5 und 6: 2 von 3 (67 %)", " – mehr als ein Drittel"};
    QTest::newRow("negative Summe: keine Zeile") << Anzahlen{0, 0, 0, 0, 0, -1} << 1.0 << QStringList{};
}

void TestNotenspiegel::fuenfenUndSechsen()
{
    QFETCH(Anzahlen, noten);
    QFETCH(double, size);
    QFETCH(QStringList, texte);
    Beispiel b;
    b.noten = noten;
    b.size = size;
    const auto n = alsNotenspiegel(b);
    const auto ohneZeile = [&] {
        Beispiel c = b;
        c.noten = {0, 0, 0, 0, 0, -1};
        return alsNotenspiegel(c);
    }();
    QCOMPARE(n->fenster->size(), QSize(1284, 780));
    QCOMPARE(n->c->ansicht()->size(), ohneZeile->c->ansicht()->size());
    QCOMPARE(n->c->szene()->items().size(), items(*n).size());
    QCOMPARE(n->button->geometry(), ohneZeile->button->geometry());

    QWidget *zeile = n->zeileFuenfenUndSechsen;
    if (texte.isEmpty()) {
        QVERIFY(!zeile);
        return;
    }
    QVERIFY(zeile);
    QCOMPARE(zeile->parentWidget(), n->fenster.data());
    QList<QLabel *> labels = zeile->findChildren<QLabel *>();
    QStringList gelesen;
    for (const QLabel *l : labels)
        gelesen << l->text();
    QCOMPARE(gelesen, texte);

    // One line in the button's row, ending left of the button, never above its top edge,
    // where the chart picture ends; the row is the window's own, with no box of its own.
    const QRect knopf = n->button->geometry();
    QCOMPARE(zeile->size(), zeile->sizeHint());
    QVERIFY(zeile->geometry().right() < knopf.left());
    QVERIFY(zeile->geometry().top() >= knopf.top());
    QVERIFY(zeile->geometry().bottom() <= knopf.bottom());
    QVERIFY(!zeile->autoFillBackground());
    QVERIFY(n->c->ansicht()->geometry().bottom() < knopf.top());
    QWidget *oben = n->fenster->childAt(zeile->geometry().center());
    QVERIFY(oben == zeile || oben->parentWidget() == zeile);

    // The count in the window's text colour, the warning in the message line's red.
    const QColor rot(Qt::red);
    QCOMPARE(pixelIn(labels.first(), rot), 0);
    QVERIFY(pixelIn(labels.first(), labels.first()->palette().color(QPalette::WindowText)) > 20);
    if (labels.size() == 2)
        QVERIFY2(pixelIn(labels.last(), rot) > 20, "der Hinweis ist nicht rot");
}

void TestNotenspiegel::knopfSagtDasDiagramm()
{
    const auto n = alsNotenspiegel();
    QCOMPARE(n->button->accessibleDescription(),
             QStringLiteral("Mathematik 10 b (12.03.2024) KRÜ. Note 1: 2, Note 2: 5, Note 3: 8, Note 4: 6, "
                            "Note 5: 3, Note 6: 1. Durchschnitt 3,24, Notenstufe III. Median: Note 3. "
                            "Noten 5 und 6: 4 von 25, 16 Prozent."));
    QCOMPARE(n->button->accessibleName(), QString()); // its text stays its name
}

namespace {

QMenu *menueVon(const Notenspiegel &n)
{
    return static_cast<Diagrammfenster *>(n.fenster.data())->kontextmenue();
}

// The example's chart on the screen, in a working folder with the shipped template.
struct Gezeigt
{
    Arbeitsordner ordner;
    std::unique_ptr<Notenspiegel> n = alsNotenspiegel();

    bool bereit()
    {
        const QString vorlage = qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR") + "/assets/Formular.jpg";
        if (!ordner.ok() || !QFile::copy(vorlage, QStringLiteral("Formular.jpg")))
            return false;
        n->fenster->show();
        return QTest::qWaitForWindowActive(n->fenster);
    }
    QString ansage() const
    {
        return QAccessible::queryAccessibleInterface(n->speicherAnsage)->text(QAccessible::Name);
    }
};

} // namespace

void TestNotenspiegel::kontextmenue()
{
    const auto n = alsNotenspiegel();
    QMenu *menue = menueVon(*n);
    QVERIFY(menue);
    QStringList texte;
    QList<bool> frei;
    for (const QAction *a : menue->actions()) {
        texte << a->text();
        frei << a->isEnabled();
    }
    QCOMPARE(texte, QStringList({"Bild kopieren", "PDF öffnen", "Ordner öffnen", "", "Probeseite des Vordrucks"}));
    QCOMPARE(frei, QList<bool>({true, false, false, true, true})); // nothing saved yet
    QCOMPARE(n->bildKopieren->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QVERIFY(n->fenster->actions().contains(n->bildKopieren.data())); // Strg+C with the menu closed

    // A screen reader hears a menu and each entry by its German name, the two not yet usable as such.
    n->fenster->show();
    menue->popup(n->fenster->mapToGlobal(QPoint(100, 100)));
    QVERIFY(QTest::qWaitForWindowExposed(menue));
    QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(menue);
    QCOMPARE(zugang->role(), QAccessible::PopupMenu);
    QCOMPARE(zugang->text(QAccessible::Name), QStringLiteral("Diagramm"));
    QCOMPARE(zugang->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface *eintrag = zugang->child(i);
        if (i == 3) {
            QCOMPARE(eintrag->role(), QAccessible::Separator);
            continue;
        }
        QCOMPARE(eintrag->role(), QAccessible::MenuItem);
        QCOMPARE(eintrag->text(QAccessible::Name), texte[i]);
        QCOMPARE(eintrag->state().disabled, !frei[i]);
    }
    menue->close();
}

void TestNotenspiegel::speichernSagtWo()
{
    Gezeigt g;
    QVERIFY(g.bereit());
    QCOMPARE(g.ansage(), QString());
    g.n->button->click();
    QVERIFY(QFile::exists(beispielPdf));
    // Said, not shown: no message, the announcer has no pixels and takes no focus.
    QVERIFY(!offeneMeldung());
    QCOMPARE(g.ansage(), "Bild und PDF gespeichert in " + QDir::toNativeSeparators(QDir::currentPath()) + ".");
    QCOMPARE(g.n->speicherAnsage->size(), QSize(0, 0));
    QCOMPARE(g.n->speicherAnsage->focusPolicy(), Qt::NoFocus);
    QVERIFY(g.n->pdfOeffnen->isEnabled() && g.n->ordnerOeffnen->isEnabled());

    // Without a template only the picture is written: the folder holds it, there is no PDF to open,
    // and nothing is said besides the message.
    Gezeigt ohne;
    QVERIFY(ohne.bereit());
    QVERIFY(QFile::remove("Formular.jpg"));
    ohne.n->button->click();
    QMessageBox *box = offeneMeldung();
    QVERIFY(box);
    box->close();
    QCOMPARE(ohne.ansage(), QString());
    QVERIFY(!ohne.n->pdfOeffnen->isEnabled());
    QVERIFY(ohne.n->ordnerOeffnen->isEnabled());
}

void TestNotenspiegel::kopieren_data()
{
    QTest::addColumn<bool>("mitTaste");
    QTest::addColumn<bool>("vorDemSpeichern");
    QTest::newRow("Strg+C nach dem Speichern") << true << false;
    QTest::newRow("„Bild kopieren“ vor dem Speichern") << false << true;
}

void TestNotenspiegel::kopieren()
{
    QFETCH(bool, mitTaste);
    QFETCH(bool, vorDemSpeichern);
    Gezeigt g;
    QVERIFY(g.bereit());
    QGuiApplication::clipboard()->clear();
    const auto kopiere = [&] {
        if (mitTaste)
            QTest::keyClick(g.n->fenster, Qt::Key_C, Qt::ControlModifier);
        else
            menueVon(*g.n)->actions().first()->trigger();
    };
    if (vorDemSpeichern)
        kopiere();
    g.n->button->click();
    if (!vorDemSpeichern)
        kopiere();
    QVERIFY(!offeneMeldung());

    const QImage png(beispielBild);
    const QImage kopiert = QGuiApplication::clipboard()->image();
    QVERIFY(!png.isNull());
    QCOMPARE(kopiert.size(), png.size());
    QCOMPARE(kopiert.convertToFormat(QImage::Format_RGB888), png.convertToFormat(QImage::Format_RGB888));
}

namespace {

// Stands in for the system's program: notes what it was asked to open.
class Oeffner : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> geoeffnet;

public Q_SLOTS:
    void oeffne(const QUrl &adresse) { geoeffnet << adresse; }
};

} // namespace

void TestNotenspiegel::oeffnen_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("programm");     // a program to open it with
    QTest::addColumn<bool>("pdfGeloescht"); // removed after the save
    QTest::addColumn<QString>("meldung");   // "%1" the working folder, as the teacher knows it

    QTest::newRow("PDF") << true << true << false << QString();
    QTest::newRow("Ordner") << false << true << false << QString();
    QTest::newRow("PDF ohne Programm")
        << true << false << false
        << "Das PDF „Formular_Mathematik_10_b.pdf“ in „%1“ konnte nicht geöffnet werden: Das System hat kein "
           "Programm dafür gestartet.";
    QTest::newRow("Ordner ohne Programm")
        << false << false << false
        << "Der Ordner „%1“ konnte nicht geöffnet werden: Das System hat kein Programm dafür gestartet.";
    QTest::newRow("PDF seit dem Speichern gelöscht")
        << true << true << true << "Das PDF „Formular_Mathematik_10_b.pdf“ in „%1“ gibt es nicht mehr.";
}

void TestNotenspiegel::oeffnen()
{
    QFETCH(bool, pdf);
    QFETCH(bool, programm);
    QFETCH(bool, pdfGeloescht);
    QFETCH(QString, meldung);
    Gezeigt g;
    QVERIFY(g.bereit());
    g.n->button->click();
    QVERIFY(!offeneMeldung());
    const QString ordner = QDir::currentPath();
    if (pdfGeloescht)
        QVERIFY(QFile::remove(beispielPdf));

    // The offscreen platform has no program of its own to open a file with.
    Oeffner oeffner;
    if (programm)
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
    QAction *eintrag = pdf ? g.n->pdfOeffnen : g.n->ordnerOeffnen;
    QVERIFY(menueVon(*g.n)->actions().contains(eintrag));
    eintrag->trigger();
    QMessageBox *box = offeneMeldung();
    const QString text = box ? box->text() : QString();
    if (box)
        box->close();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QCOMPARE(text, meldung.isEmpty() ? QString() : meldung.arg(QDir::toNativeSeparators(ordner)));
    if (meldung.isEmpty())
        QCOMPARE(oeffner.geoeffnet,
                 QList<QUrl>{QUrl::fromLocalFile(pdf ? QDir(ordner).filePath(beispielPdf) : ordner)});
    else
        QVERIFY(oeffner.geoeffnet.isEmpty());
}

// The test page is written from the working folder's template and opened, saved or not.
void TestNotenspiegel::probeseite()
{
    Gezeigt g;
    QVERIFY(g.bereit());
    Oeffner oeffner;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
    QAction *eintrag = menueVon(*g.n)->actions().last();
    QCOMPARE(eintrag->text(), QStringLiteral("Probeseite des Vordrucks"));
    eintrag->trigger();
    QVERIFY(!offeneMeldung());
    const QString probe = QDir::current().absoluteFilePath(QStringLiteral("Formular_Probeseite.pdf"));
    QCOMPARE(oeffner.geoeffnet, QList<QUrl>{QUrl::fromLocalFile(probe)});
    QFile datei(probe);
    QVERIFY(datei.open(QIODevice::ReadOnly) && datei.readAll().startsWith("%PDF-"));

    // Without a template it says why, and opens nothing.
    QVERIFY(QFile::remove("Formular.jpg"));
    eintrag->trigger();
    QMessageBox *box = offeneMeldung();
    QVERIFY(box);
    QVERIFY2(box->text().contains(QStringLiteral("„Formular.jpg“ fehlt")), qPrintable(box->text()));
    box->close();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(oeffner.geoeffnet.size(), 1);
}

// The .moc include has to follow in this file because the Q_OBJECT class is defined here and not
// in a header.
QTEST_MAIN(TestNotenspiegel)
#include "tst_notenspiegel.moc"
