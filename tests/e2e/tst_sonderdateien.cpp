// SPDX-License-Identifier: GPL-3.0-or-later
#include "klausur.h"
#include "letzteeingaben.h"
#include "notenspiegel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include "sonderdateien.h"
#include "testhilfen.h"

#include <QTest>

using namespace Qt::StringLiterals;

// FIFOs, devices, folders, sockets, dangling links and huge files in place of the three files
// the program reads: the start, the logo and the save go on at once, as for an unreadable file.
class TestSonderdateien : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void letzteEingaben_data();
    void letzteEingaben();
    void logo_data();
    void logo();
    void vorlage_data();
    void vorlage();

private:
    std::unique_ptr<Arbeitsordner> ordner;
};

namespace {

// Each kind of entry with the reason the teacher is given for it.
void artenZeilen(qint64 grenze)
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("grund");
    const QString keineDatei = u"Keine gewöhnliche Datei"_s;
    QTest::newRow("FIFO") << u"fifo"_s << keineDatei;
    QTest::newRow("Link auf /dev/zero") << u"dev-zero"_s << keineDatei;
    QTest::newRow("Verzeichnis") << u"ordner"_s << u"Ist ein Ordner"_s;
    QTest::newRow("Socket") << u"socket"_s << keineDatei;
    QTest::newRow("hängender Link") << u"haengend"_s << u"Verknüpfung ohne Ziel"_s;
    QTest::newRow("ein Byte über der Grenze") << u"bytes:%1"_s.arg(grenze + 1) << u"Datei zu groß"_s;
    QTest::newRow("2 GB dünn") << u"duenn:2147483648"_s << u"Datei zu groß"_s;
}

} // namespace

void TestSonderdateien::init()
{
    ordner = std::make_unique<Arbeitsordner>();
    QVERIFY(ordner->ok());
    wacheAn(30);
}

void TestSonderdateien::cleanup()
{
    // Takes back what init set up, in reverse order.
    wacheAus();
    ordner.reset();
}

void TestSonderdateien::letzteEingaben_data()
{
    artenZeilen(1024 * 1024);
}

void TestSonderdateien::letzteEingaben()
{
    QFETCH(QString, art);
    legeAn(u"kalvoria.txt"_s, art);
    const QString davor = eintrag(u"kalvoria.txt"_s);

    Klausur k(false);
    // The form opens with its built-in content, as for any file that can't be read.
    QCOMPARE(k.varFach, u"ITG"_s);
    QCOMPARE(k.eLK->text(), QString());
    QCOMPARE(k.eDFormular->text(), QString());
    QCOMPARE(k.slider->value(), 100);
    QFETCH(QString, grund);
    QCOMPARE(k.label->text(), lesefehlerMeldung(grund));
    QCOMPARE(eintrag(u"kalvoria.txt"_s), davor);
}

void TestSonderdateien::logo_data()
{
    artenZeilen(8 * 1024 * 1024);
    // 43 bytes declaring a 5600 × 5600 screen and frame: about 126 MB once decoded.
    QByteArray bombe("GIF89a\xe0\x15\xe0\x15\x80\x00\x00" "\x00\x00\x00\xff\xff\xff"
                     "\x2c\x00\x00\x00\x00\xe0\x15\xe0\x15\x00" "\x02\x0a", 31);
    bombe += QByteArray(10, '\x44') + QByteArray("\x00\x3b", 2);
    QCOMPARE(bombe.size(), 43);
    QTest::newRow("43 Bytes für 5600 × 5600") << u"inhalt:"_s + QString::fromLatin1(bombe.toBase64()) << QString();
    QByteArray rahmen = bombe; // a 100 × 100 screen, the frame in it still 5600 × 5600
    rahmen[6] = rahmen[8] = char(100);
    rahmen[7] = rahmen[9] = 0;
    QTest::newRow("Bild größer als sein Schirm") << u"inhalt:"_s + QString::fromLatin1(rahmen.toBase64()) << QString();
}

void TestSonderdateien::logo()
{
    QFETCH(QString, art);
    if (art.startsWith(u"inhalt:"))
        QVERIFY(schreibe(u"logo.gif"_s, QByteArray::fromBase64(art.mid(7).toLatin1())));
    else
        legeAn(u"logo.gif"_s, art);
    const QString davor = eintrag(u"logo.gif"_s);

    const auto n = alsNotenspiegel();
    QVERIFY(!n->zeigeLogo(u"logo.gif"_s));
    QCOMPARE(eintrag(u"logo.gif"_s), davor);
}

void TestSonderdateien::vorlage_data()
{
    artenZeilen(64 * 1024 * 1024);
}

void TestSonderdateien::vorlage()
{
    QFETCH(QString, art);
    legeAn(u"Formular.jpg"_s, art);
    const QString davor = eintrag(u"Formular.jpg"_s);
    const QString pdf = beispielPdf;
    QVERIFY(schreibe(pdf, "altes Formular"_ba));

    const auto n = alsNotenspiegel();
    n->button->click();
    QMessageBox *box = offeneMeldung();
    QVERIFY(box);
    QFETCH(QString, grund);
    QCOMPARE(box->text(), u"Das Formular konnte nicht erstellt werden: „Formular.jpg“ lässt sich nicht lesen: %1."_s
                                  .arg(grund));
    box->close();
    QCOMPARE(lies(pdf), "altes Formular"_ba);
    QCOMPARE(eintrag(u"Formular.jpg"_s), davor);
}

QTEST_MAIN(TestSonderdateien)
#include "tst_sonderdateien.moc"
