// SPDX-License-Identifier: GPL-3.0-or-later
#include "klausur.h"
#include "testhilfen.h"
#include "vorwaermen.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

// The chart drawn ahead once the form is shown leaves nothing behind: no window, no file,
// the form as it was, and a press afterwards works as before.
class TestVorwaermen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest finds init() and cleanup() by name and runs them around each data row, so no row sees
    // files left by another.
    void init();
    void cleanup();
    void hinterlaesstNichts_data();
    void hinterlaesstNichts();
    void erstNachDemZeigen();

private:
    std::unique_ptr<Arbeitsordner> ordner;
};

namespace {

// The six counts add up to 25, and the 2 after the 27 brings the sum to 27, so the entries agree.
// "27\n" must occur just once here, because the second data row replaces every match.
const QByteArray beispiel = "2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n27\n2\nMathematik\n12.03.2024\n0\n1.0\nlogo.gif\n";

QStringList dateien()
{
    // QDir::System is what makes a named pipe show up in the list; sorting by name lets two lists
    // be compared directly.
    return QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

QStringList felder(const Klausur &k)
{
    QStringList werte;
    for (const QLineEdit *e : k.fenster->findChildren<QLineEdit *>())
        werte << e->text();
    return werte << k.label->text() << k.varFach << QString::number(k.intkv);
}

int sichtbareFenster()
{
    int n = 0;
    for (const QWidget *w : QApplication::topLevelWidgets())
        n += w->isVisible();
    return n;
}

} // namespace

void TestVorwaermen::init()
{
    ordner = std::make_unique<Arbeitsordner>();
    QVERIFY(ordner->ok());
    QVERIFY(QFile::copy(QFINDTESTDATA("../../assets/logo.gif"), QStringLiteral("logo.gif")));
}

void TestVorwaermen::cleanup()
{
    ordner.reset();
}

void TestVorwaermen::hinterlaesstNichts_data()
{
    QTest::addColumn<QByteArray>("letzteEingaben");
    QTest::addColumn<bool>("logoAlsRohr");
    QTest::newRow("gültige Eingaben") << beispiel << false;
    QTest::newRow("ungültige Eingaben: das Beispiel im Maßstab des Formulars")
            << QByteArray(beispiel).replace("27\n", "3\n") << false;
    QTest::newRow("ohne letzte Eingaben") << QByteArray() << false;
    QTest::newRow("Logo ist eine benannte Pipe") << beispiel << true;
}

void TestVorwaermen::hinterlaesstNichts()
{
    QFETCH(QByteArray, letzteEingaben);
    QFETCH(bool, logoAlsRohr);
    if (!letzteEingaben.isEmpty())
        QVERIFY(schreibe(QStringLiteral("kalvoria.txt"), letzteEingaben));
    if (logoAlsRohr) {
        // mkfifo fails on a name that exists, so the copied picture has to go first. Opening the
        // pipe for plain reading would block, as nothing writes to it.
        QVERIFY(QFile::remove(QStringLiteral("logo.gif")));
        QCOMPARE(mkfifo("logo.gif", 0600), 0);
    }
    // Both snapshots come before the form is built, so a file written by its constructor would
    // also count as left behind.
    const QByteArray datei = lies(QStringLiteral("kalvoria.txt"));
    const QStringList inhalt = dateien();

    Klausur klausur(false);
    auto *vorwaermer = klausur.fenster->findChild<Vorwaermer *>();
    QVERIFY(vorwaermer);
    const QStringList eingaben = felder(klausur);
    klausur.fenster->show();
    QTRY_VERIFY(vorwaermer->fertig());

    QCOMPARE(sichtbareFenster(), 1);
    // topLevelWidgets() lists hidden windows too, so this catches a chart window that was only
    // hidden, which the count above misses.
    for (const QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(w->windowTitle() != QStringLiteral("Notenspiegel"), "ein Diagrammfenster blieb übrig");
    QCOMPARE(felder(klausur), eingaben);
    QCOMPARE(dateien(), inhalt);
    QCOMPARE(lies(QStringLiteral("kalvoria.txt")), datei);
}

void TestVorwaermen::erstNachDemZeigen()
{
    QVERIFY(schreibe(QStringLiteral("kalvoria.txt"), beispiel));
    Klausur klausur(false);
    auto *vorwaermer = klausur.fenster->findChild<Vorwaermer *>();
    QVERIFY(vorwaermer);
    // qWait keeps the event loop running, so a timer started by the constructor would fire in
    // these 400 ms and fail the next check.
    QTest::qWait(400);
    QVERIFY(!vorwaermer->fertig());
    klausur.fenster->show();
    QTRY_VERIFY(vorwaermer->fertig());
}

QTEST_MAIN(TestVorwaermen)
#include "tst_vorwaermen.moc"
