// SPDX-License-Identifier: GPL-3.0-or-later
#include "bild.h"
#include "bildschirmtest.h"
#include "notenspiegel.h"
#include "speicherfreigabe.h"
#include "testhilfen.h"

#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

// Chart windows stacked on a real screen give back their backing stores while covered or
// minimised, and show and save exactly what they showed before once they are on top again.
class TestSpeicherfreigabeX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void zwanzigGestapelteDiagramme();
    void minimiertUndWiederhergestellt();

private:
    std::unique_ptr<Arbeitsordner> ordner;
};

namespace {

// The shared memory the process holds, in KiB: the backing stores on X11 live there.
qint64 gemeinsamerSpeicherKb()
{
    for (const QByteArray &zeile : lies(QStringLiteral("/proc/self/status")).split('\n')) {
        if (zeile.startsWith("RssShmem:"))
            return zeile.simplified().split(' ').value(1).toLongLong();
    }
    return -1;
}

// Chart number i: each with other counts and teacher, so each looks different.
std::unique_ptr<Notenspiegel> zeigeDiagramm(int i)
{
    Beispiel b;
    b.noten = {2 + i % 4, 5, 8, 6 - i % 3, 3, 1 + i % 2};
    b.lk = QStringLiteral("L%1").arg(i);
    b.fnr = i % 2;
    auto n = alsNotenspiegel(b);
    n->fenster->show();
    if (!QTest::qWaitForWindowExposed(n->fenster))
        return nullptr;
    QTest::qWait(150);
    return n;
}

// The picture the save button writes, as bytes.
QByteArray bildVon(Notenspiegel &n)
{
    const SpeicherErgebnis e = speichereBild(n.fenster, n.button, n.ueberschr, QDir::currentPath());
    if (!e.ok)
        return QByteArray("<") + e.meldung.toUtf8() + '>';
    return lies(e.datei);
}

Speicherfreigabe *freigabeVon(const Notenspiegel &n)
{
    return n.fenster->findChild<Speicherfreigabe *>();
}

} // namespace

void TestSpeicherfreigabeX11::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display with a window manager (scripts/test starts one)");
}

void TestSpeicherfreigabeX11::init()
{
    ordner = std::make_unique<Arbeitsordner>();
    QVERIFY(ordner->ok());
}

void TestSpeicherfreigabeX11::cleanup()
{
    ordner.reset();
}

void TestSpeicherfreigabeX11::zwanzigGestapelteDiagramme()
{
    const qint64 vorherKb = gemeinsamerSpeicherKb();
    std::vector<std::unique_ptr<Notenspiegel>> stapel;
    QByteArray erstesBild;
    for (int i = 0; i < 20; ++i) {
        stapel.push_back(zeigeDiagramm(i));
        QVERIFY(stapel.back());
        if (i == 18)
            erstesBild = bildVon(*stapel.back());
        if (i > 0) {
            Notenspiegel &darunter = *stapel[i - 1];
            QTRY_VERIFY(freigabeVon(darunter)->freigegeben());
            QCOMPARE(darunter.fenster->backingStore()->size(), QSize(1, 1));
        }
    }
    QVERIFY(erstesBild.startsWith("\x89PNG"));

    // One backing store of 1284 × 780 is about 3.8 MiB; 20 of them held 78 MiB.
    const qint64 zuwachsKb = gemeinsamerSpeicherKb() - vorherKb;
    QVERIFY2(zuwachsKb < 3 * 4096, qPrintable(QStringLiteral("%1 KiB").arg(zuwachsKb)));

    // Closing the top chart puts number 18 on top: repainted as first painted.
    Notenspiegel &naechstes = *stapel[18];
    stapel.back()->fenster->close();
    QTRY_VERIFY(!freigabeVon(naechstes)->freigegeben());
    QTRY_COMPARE(naechstes.fenster->backingStore()->size(), naechstes.fenster->size());
    QTest::qWait(200);
    QCOMPARE(bildVon(naechstes), erstesBild);
    // The charts further down stay without their backing stores.
    QVERIFY(freigabeVon(*stapel[17])->freigegeben());
}

void TestSpeicherfreigabeX11::minimiertUndWiederhergestellt()
{
    std::unique_ptr<Notenspiegel> n = zeigeDiagramm(3);
    QVERIFY(n);
    const QByteArray erstesBild = bildVon(*n);
    n->fenster->showMinimized();
    QTRY_VERIFY(freigabeVon(*n)->freigegeben());
    n->fenster->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(n->fenster));
    QTRY_VERIFY(!freigabeVon(*n)->freigegeben());
    QTest::qWait(200);
    QCOMPARE(bildVon(*n), erstesBild);
}

NOTENSPIEGEL_BILDSCHIRM_MAIN(TestSpeicherfreigabeX11)
#include "tst_speicherfreigabe_x11.moc"
