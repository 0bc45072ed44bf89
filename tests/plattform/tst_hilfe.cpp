// SPDX-License-Identifier: GPL-3.0-or-later
#include "anleitung.h"
#include "klausur.h"
#include "notenspiegel.h"

#include "testhilfen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// F1 and the guide: where the page is looked for in an installation and in the build tree,
// the browser asked with its address, and the German message when it is nowhere or no
// browser starts; F1 in the form and in a chart window.
class TestHilfe : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void geoeffnet(const QUrl &url) { adressen << url; }

private Q_SLOTS:
    void init();
    void cleanup();
    void findeAnleitung_data();
    void findeAnleitung();
    void meldungNenntJedenOrt();
    void oeffnetImBrowser();
    void ohneBrowser();
    void f1_data();
    void f1();

private:
    std::unique_ptr<Arbeitsordner> ordner;
    QList<QUrl> adressen;
};

namespace {

// The message box that is open now, its text, and closes it.
QString meldungstext()
{
    QMessageBox *box = nullptr;
    if (!QTest::qWaitFor([&] { return (box = offeneMeldung()) != nullptr; }, 2000))
        return {};
    const QString text = box->text();
    box->close();
    return text;
}

} // namespace

void TestHilfe::init()
{
    ordner = std::make_unique<Arbeitsordner>();
    QVERIFY(ordner->ok());
    adressen.clear();
}

void TestHilfe::cleanup()
{
    QDesktopServices::unsetUrlHandler(u"file"_s);
    while (QMessageBox *box = offeneMeldung())
        box->close();
    ordner.reset();
}

void TestHilfe::findeAnleitung_data()
{
    // Paths below the working folder: the program lies in bin/, an installation's guide in
    // share/notenspiegel/; a folder of the guide's name is no guide.
    QTest::addColumn<QStringList>("dateien");
    QTest::addColumn<QStringList>("ordner");
    QTest::addColumn<QString>("erwartet");
    const QString installiert = u"share/notenspiegel/anleitung.html"_s;
    const QString daneben = u"bin/anleitung.html"_s;
    QTest::newRow("installiert") << QStringList{installiert} << QStringList{} << installiert;
    QTest::newRow("neben dem Programm") << QStringList{daneben} << QStringList{} << daneben;
    QTest::newRow("beide: die installierte") << QStringList{daneben, installiert} << QStringList{} << installiert;
    QTest::newRow("keine") << QStringList{} << QStringList{} << QString();
    QTest::newRow("ein Ordner dieses Namens") << QStringList{} << QStringList{installiert, daneben} << QString();
    QTest::newRow("Ordner, daneben die Datei") << QStringList{daneben} << QStringList{installiert} << daneben;
}

void TestHilfe::findeAnleitung()
{
    QFETCH(QStringList, dateien);
    QFETCH(QStringList, ordner);
    QFETCH(QString, erwartet);
    QVERIFY(QDir().mkpath(u"bin"_s));
    for (const QString &d : std::as_const(ordner))
        QVERIFY(QDir().mkpath(d));
    for (const QString &d : std::as_const(dateien)) {
        QVERIFY(QDir().mkpath(QFileInfo(d).path()));
        QVERIFY(schreibe(d, "<!DOCTYPE html>"));
    }
    const QString bin = QDir::current().absoluteFilePath(u"bin"_s);
    const std::optional<QString> gefunden = ::findeAnleitung(anleitungsOrte(bin));
    if (erwartet.isEmpty()) {
        QVERIFY2(!gefunden, qPrintable(gefunden.value_or(QString())));
    } else {
        QVERIFY(gefunden);
        QCOMPARE(*gefunden, QDir::current().absoluteFilePath(erwartet));
    }
}

void TestHilfe::meldungNenntJedenOrt()
{
    const QString bin = QDir::current().absoluteFilePath(u"bin"_s);
    const QString text = anleitungFehlt(anleitungsOrte(bin));
    QVERIFY2(text.startsWith(u"Die Anleitung wurde nicht gefunden. Gesucht wurde:\n"_s), qPrintable(text));
    // Each place as a path a teacher can look up: made plain, without "..".
    QVERIFY2(text.contains(QDir::current().absoluteFilePath(u"share/notenspiegel/anleitung.html"_s) + u'\n'),
             qPrintable(text));
    QVERIFY2(text.contains(bin + u"/anleitung.html\n"_s), qPrintable(text));
    QVERIFY2(!text.contains(u".."_s), qPrintable(text));
    QVERIFY(text.endsWith(u"Bitte installieren Sie Notenspiegel neu."_s));
}

void TestHilfe::oeffnetImBrowser()
{
    QVERIFY(schreibe(u"anleitung.html"_s, "<!DOCTYPE html>"));
    QDesktopServices::setUrlHandler(u"file"_s, this, "geoeffnet");
    QWidget fenster;
    oeffneAnleitung(&fenster, {u"fehlt/anleitung.html"_s, u"anleitung.html"_s});
    QCOMPARE(adressen, QList<QUrl>{QUrl::fromLocalFile(QDir::current().absoluteFilePath(u"anleitung.html"_s))});
    QTest::qWait(50);
    QVERIFY(!offeneMeldung());
}

void TestHilfe::ohneBrowser()
{
    // The offscreen platform starts no browser: openUrl fails as it does without xdg-open.
    QVERIFY(schreibe(u"anleitung.html"_s, "<!DOCTYPE html>"));
    QWidget fenster;
    oeffneAnleitung(&fenster, {u"anleitung.html"_s});
    QCOMPARE(meldungstext(), u"Die Anleitung „%1“ konnte nicht im Browser geöffnet werden. Bitte öffnen Sie die Datei selbst."_s
                                 .arg(QDir::current().absoluteFilePath(u"anleitung.html"_s)));
}

void TestHilfe::f1_data()
{
    QTest::addColumn<bool>("diagramm");
    QTest::newRow("Formular") << false;
    QTest::newRow("Diagrammfenster") << true;
}

void TestHilfe::f1()
{
    // The test program lies in the build tree where no guide is: F1 says where it looked.
    QFETCH(bool, diagramm);
    Klausur k(false);
    std::unique_ptr<Notenspiegel> n;
    QWidget *fenster = k.fenster.get();
    if (diagramm) {
        n = alsNotenspiegel();
        fenster = n->fenster;
    }
    fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(fenster));
    QWidget *fokus = diagramm ? static_cast<QWidget *>(n->button) : k.eD;
    fokus->setFocus();
    QTest::keyClick(fokus, Qt::Key_F1);
    QCOMPARE(meldungstext(), anleitungFehlt(anleitungsOrte(QCoreApplication::applicationDirPath())));

    // And with a guide where F1 looks, the browser gets its address.
    QDesktopServices::setUrlHandler(u"file"_s, this, "geoeffnet");
    const QString neben = QCoreApplication::applicationDirPath() + u"/anleitung.html"_s;
    QVERIFY(!QFile::exists(neben));
    QVERIFY(schreibe(neben, "<!DOCTYPE html>"));
    QTest::keyClick(fokus, Qt::Key_F1);
    QFile::remove(neben);
    QCOMPARE(adressen, QList<QUrl>{QUrl::fromLocalFile(neben)});
    QVERIFY(!offeneMeldung());
}

QTEST_MAIN(TestHilfe)
#include "tst_hilfe.moc"
