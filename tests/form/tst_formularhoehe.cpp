// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularhoehe.h"

#include <QTest>

// The form on a screen too low for it: the fields give way, "Anzeige" and the message line don't.
class TestFormularhoehe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void teileFormular_data();
    void teileFormular();
};

void TestFormularhoehe::teileFormular_data()
{
    QTest::addColumn<int>("felder");
    QTest::addColumn<int>("unten");
    QTest::addColumn<int>("frei");
    QTest::addColumn<int>("sichtbar");
    QTest::addColumn<bool>("rollen");

    QTest::newRow("1920 × 1080: alles") << 540 << 80 << 1030 << 540 << false;
    QTest::newRow("genau passend") << 540 << 80 << 620 << 540 << false;
    QTest::newRow("ein Pixel zu wenig") << 540 << 80 << 619 << 539 << true;
    QTest::newRow("1366 × 768 bei 125 % mit Taskleiste") << 676 << 100 << 546 << 446 << true;
    QTest::newRow("zweizeilige Meldung: die Felder weichen") << 676 << 124 << 546 << 422 << true;
    QTest::newRow("winzig: drei Zeilen bleiben") << 676 << 100 << 150 << 120 << true;
    QTest::newRow("weniger Felder als das Mindeste") << 90 << 100 << 150 << 90 << false;
}

void TestFormularhoehe::teileFormular()
{
    QFETCH(int, felder);
    QFETCH(int, unten);
    QFETCH(int, frei);
    QFETCH(int, sichtbar);
    QFETCH(bool, rollen);

    const Formularteilung t = ::teileFormular(felder, unten, frei, 120);
    QCOMPARE(t.felder, sichtbar);
    QCOMPARE(t.rollen, rollen);
}

QTEST_MAIN(TestFormularhoehe)
#include "tst_formularhoehe.moc"
