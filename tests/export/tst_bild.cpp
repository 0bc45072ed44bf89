// SPDX-License-Identifier: GPL-3.0-or-later
#include "bild.h"
#include "bildschirmfoto.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include "testhilfen.h"

using namespace Qt::StringLiterals;

// The picture's box, file and failures where no screen can be read.
class TestBild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bereich_data();
    void bereich();
    void bildDesFensters_data();
    void bildDesFensters();
    void zweiterAufrufErsetzt();
    void ordnerStattDatei();
    void zuLangerName();
};

namespace {

// A chart window in small: a coloured area with the save button right below it.
struct Probefenster
{
    explicit Probefenster(int flaechenHoehe, const QColor &farbe = QColor(200, 30, 40))
    {
        fenster.resize(240, 160);
        fenster.setAutoFillBackground(true);
        fenster.setPalette(QPalette(QColor(20, 60, 200)));
        flaeche = new QWidget(&fenster);
        flaeche->setGeometry(0, 0, 240, flaechenHoehe);
        flaeche->setAutoFillBackground(true);
        faerbe(farbe);
        button = new QPushButton(u"Als Bild und PDF abspeichern"_s, &fenster);
        button->setGeometry(20, flaechenHoehe, 200, 30);
    }

    void faerbe(const QColor &farbe)
    {
        QPalette palette = flaeche->palette();
        palette.setColor(QPalette::Window, farbe);
        flaeche->setPalette(palette);
    }

    QWidget fenster;
    QWidget *flaeche;
    QPushButton *button;
};

// The facts of a PNG that the picture promises: size, 8 bits per channel, RGB.
struct PngKopf
{
    QSize groesse;
    int bitTiefe = 0;
    int farbTyp = 0;
};

PngKopf pngKopf(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    const QByteArray kopf = datei.read(26);
    if (kopf.size() < 26 || !kopf.startsWith("\x89PNG\r\n\x1a\n") || kopf.mid(12, 4) != "IHDR")
        return {};
    const auto zahl = [&kopf](int i) {
        return int(quint8(kopf[i]) << 24 | quint8(kopf[i + 1]) << 16 | quint8(kopf[i + 2]) << 8 | quint8(kopf[i + 3]));
    };
    return {QSize(zahl(16), zahl(20)), quint8(kopf[24]), quint8(kopf[25])};
}

} // namespace

void TestBild::bereich_data()
{
    QTest::addColumn<QPoint>("innenOben");
    QTest::addColumn<QSize>("innenGroesse");
    QTest::addColumn<int>("buttonOben");
    QTest::addColumn<QRect>("erwartet");

    const QSize fenster(1284, 780);
    QTest::newRow("bis zum Button") << QPoint(11, 30) << fenster << 750 << QRect(11, 30, 1284, 750);
    QTest::newRow("Maßstab 0,5") << QPoint(11, 30) << fenster << 375 << QRect(11, 30, 1284, 375);
    QTest::newRow("Button unterhalb des Fensters") << QPoint(11, 30) << fenster << 1500 << QRect(11, 30, 1284, 780);
    QTest::newRow("Button genau am unteren Rand") << QPoint(11, 30) << fenster << 780 << QRect(11, 30, 1284, 780);
    QTest::newRow("verschobenes Fenster") << QPoint(111, 230) << fenster << 750 << QRect(111, 230, 1284, 750);
    QTest::newRow("vergrößertes Fenster") << QPoint(11, 30) << QSize(1500, 1000) << 860
                                          << QRect(11, 30, 1500, 860);
    QTest::newRow("links oberhalb des Bildschirms") << QPoint(-50, -20) << fenster << 750
                                                    << QRect(-50, -20, 1284, 750);
    QTest::newRow("Button ganz oben") << QPoint(11, 30) << fenster << 0 << QRect(11, 30, 1284, 0);
}

void TestBild::bereich()
{
    QFETCH(QPoint, innenOben);
    QFETCH(QSize, innenGroesse);
    QFETCH(int, buttonOben);
    QFETCH(QRect, erwartet);
    QCOMPARE(aufnahmeBereich(innenOben, innenGroesse, buttonOben), erwartet);
}

void TestBild::bildDesFensters_data()
{
    QTest::addColumn<bool>("zeigen");
    QTest::addColumn<int>("flaechenHoehe");
    QTest::addColumn<QSize>("groesse");

    // Hidden, the offscreen platform reads no screen, and the window renders itself.
    QTest::newRow("verborgen, Button unter der Fläche") << false << 120 << QSize(240, 120);
    QTest::newRow("verborgen, Button unterhalb des Fensters") << false << 400 << QSize(240, 160);
    QTest::newRow("gezeigt, Button unter der Fläche") << true << 120 << QSize(240, 120);
}

void TestBild::bildDesFensters()
{
    QFETCH(bool, zeigen);
    QFETCH(int, flaechenHoehe);
    QFETCH(QSize, groesse);

    Probefenster probe(flaechenHoehe);
    if (zeigen) {
        probe.fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe.fenster));
    }
    QTemporaryDir ordner;
    const SpeicherErgebnis ergebnis = speichereBild(nimmAuf(&probe.fenster, probe.button), beispielUeberschrift, ordner.path());
    QVERIFY2(ergebnis.ok, qPrintable(ergebnis.meldung));
    QCOMPARE(ergebnis.datei, beispielBild);

    const QString pfad = ordner.filePath(beispielBild);
    const PngKopf kopf = pngKopf(pfad);
    QCOMPARE(kopf.groesse, groesse);
    QCOMPARE(kopf.bitTiefe, 8);
    QCOMPARE(kopf.farbTyp, 2);

    const QImage bild(pfad);
    const QColor rot(200, 30, 40);
    for (const QPoint ecke : {QPoint(0, 0), QPoint(groesse.width() - 1, 0), QPoint(0, groesse.height() - 1),
                              QPoint(groesse.width() - 1, groesse.height() - 1)})
        QVERIFY2(nahe(bild.pixelColor(ecke), rot), qPrintable(bild.pixelColor(ecke).name()));
}

void TestBild::zweiterAufrufErsetzt()
{
    Probefenster probe(120);
    QTemporaryDir ordner;
    QVERIFY(speichereBild(nimmAuf(&probe.fenster, probe.button), beispielUeberschrift, ordner.path()).ok);
    // The same picture again replaces it and keeps nothing.
    QVERIFY(speichereBild(nimmAuf(&probe.fenster, probe.button), beispielUeberschrift, ordner.path()).ok);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({beispielBild}));
    QFile erstesBild(ordner.filePath(beispielBild));
    QVERIFY(erstesBild.open(QIODevice::ReadOnly));
    const QByteArray erstes = erstesBild.readAll();
    erstesBild.close();

    probe.faerbe(QColor(30, 180, 60));
    QVERIFY(speichereBild(nimmAuf(&probe.fenster, probe.button), beispielUeberschrift, ordner.path()).ok);
    QVERIFY(nahe(QImage(ordner.filePath(beispielBild)).pixelColor(10, 10), QColor(30, 180, 60)));
    QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({beispielBild, QStringLiteral("Ältere Fassungen")}));
    const QDir aeltere(ordner.filePath(QStringLiteral("Ältere Fassungen")));
    const QStringList alt = aeltere.entryList(QDir::Files);
    QCOMPARE(alt.size(), 1);
    QVERIFY2(alt.first().startsWith(QStringLiteral("Mathematik_10_b_(12.03.2024)_KRÜ (")) && alt.first().endsWith(u").png"),
             qPrintable(alt.first()));
    QFile altesBild(aeltere.filePath(alt.first()));
    QVERIFY(altesBild.open(QIODevice::ReadOnly));
    QCOMPARE(altesBild.readAll(), erstes);
}

void TestBild::ordnerStattDatei()
{
    Probefenster probe(120);
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkdir(beispielBild));

    const SpeicherErgebnis ergebnis = speichereBild(nimmAuf(&probe.fenster, probe.button), beispielUeberschrift, ordner.path());
    QVERIFY(!ergebnis.ok);
    QCOMPARE(ergebnis.datei, beispielBild);
    const QString anfang = u"Das Bild „Mathematik_10_b_(12.03.2024)_KRÜ.png“ konnte nicht gespeichert werden: "_s;
    QVERIFY2(ergebnis.meldung.startsWith(anfang) && ergebnis.meldung.size() > anfang.size(),
             qPrintable(ergebnis.meldung));
    QVERIFY(QFileInfo(ordner.filePath(beispielBild)).isDir());
}

void TestBild::zuLangerName()
{
    Probefenster probe(120);
    QTemporaryDir ordner;
    // 130 umlauts are 260 bytes in UTF-8, more than a Linux file name may hold: the name is
    // cut to 200 bytes before ".png", and a second save replaces the first.
    const QString lang = u"Mathematik 10 b "_s + QString(130, u'Ü');
    const QString kurz = u"Mathematik_10_b_"_s + QString(90, u'Ü') + u".png"_s;

    for (int mal = 0; mal < 2; ++mal) {
        const SpeicherErgebnis ergebnis = speichereBild(nimmAuf(&probe.fenster, probe.button), lang, ordner.path());
        QVERIFY2(ergebnis.ok, qPrintable(ergebnis.meldung));
        QCOMPARE(ergebnis.datei, kurz);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kurz});
    }
}

QTEST_MAIN(TestBild)
#include "tst_bild.moc"
