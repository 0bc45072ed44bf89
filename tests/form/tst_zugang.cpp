// SPDX-License-Identifier: GPL-3.0-or-later
#include "klausur.h"
#include "zugang.h"
#include "notenspiegel.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include "testhilfen.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What a screen reader learns from the form and the chart window through Qt's accessibility
// interfaces: names and roles of all rows, the radio buttons, the message line, the chart. How the
// message line is announced is seen over AT-SPI (tests/e2e/bildschirmleser.sh).
class TestZugang : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void zeilen_data();
    void zeilen();
    void beschriftungenNennenIhrFeld();
    void fachZeigtGewaehltesFach();
    void fachWirdAngesagt();
    void radioknoepfe();
    void meldungIstIhrName();
    void leinwandBeschreibtDiagramm();
    void textstueck_data();
    void textstueck();
    void eingabenErzaehlenIhrenText();

private:
    Arbeitsordner ordner;
};

namespace {

QAccessibleInterface *zugang(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w);
}

QWidget *feld(Klausur &k, const QByteArray &name)
{
    const QHash<QByteArray, QWidget *> felder{
        {"wF", k.wF}, {"eD", k.eD}, {"eDFormular", k.eDFormular}, {"e1", k.e1}, {"e2", k.e2},
        {"e3", k.e3}, {"e4", k.e4}, {"e5", k.e5}, {"e6", k.e6}, {"eLK", k.eLK},
        {"eStufe", k.eStufe}, {"eKurs", k.eKurs}, {"eAnzahl", k.eAnzahl},
        {"eFehlend", k.eFehlend}, {"eLogo", k.eLogo}, {"slider", k.slider}, {"rb1", k.rb1},
        {"rb2", k.rb2}, {"button", k.button}, {"label", k.label}};
    return felder.value(name);
}

} // namespace

void TestZugang::initTestCase()
{
    QVERIFY(ordner.ok());
}

void TestZugang::zeilen_data()
{
    QTest::addColumn<QByteArray>("widget");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rolle");

    const int text = QAccessible::EditableText;
    QTest::newRow("0 Fach") << "wF"_ba << "Fach: BITTE DAS FACH AUSWÄHLEN" << int(QAccessible::ButtonMenu);
    QTest::newRow("1 Datum der Arbeit") << "eD"_ba << "Datum der Arbeit" << text;
    QTest::newRow("2 Datum des Formulars") << "eDFormular"_ba << "Datum des Formulars" << text;
    QTest::newRow("3 Anzahl 1en") << "e1"_ba << "Anzahl 1en" << text;
    QTest::newRow("4 Anzahl 2en") << "e2"_ba << "Anzahl 2en" << text;
    QTest::newRow("5 Anzahl 3en") << "e3"_ba << "Anzahl 3en" << text;
    QTest::newRow("6 Anzahl 4en") << "e4"_ba << "Anzahl 4en" << text;
    QTest::newRow("7 Anzahl 5en") << "e5"_ba << "Anzahl 5en" << text;
    QTest::newRow("8 Anzahl 6en") << "e6"_ba << "Anzahl 6en" << text;
    QTest::newRow("9 Lehrkraft") << "eLK"_ba << "Lehrkraft" << text;
    QTest::newRow("10 Klassenstufe") << "eStufe"_ba << "Klassenstufe" << text;
    QTest::newRow("11 Kurs") << "eKurs"_ba << "Kurs" << text;
    QTest::newRow("12 Anzahl SuS") << "eAnzahl"_ba << "Anzahl SuS" << text;
    QTest::newRow("13 gefehlt") << "eFehlend"_ba << "gefehlt" << text;
    QTest::newRow("14 Logo") << "eLogo"_ba << "Logo (gif)" << text;
    QTest::newRow("15 Skalierung") << "slider"_ba << "Skalierung" << int(QAccessible::Slider);
    QTest::newRow("16 schwarz") << "rb1"_ba << "schwarz" << int(QAccessible::RadioButton);
    QTest::newRow("16 weiß") << "rb2"_ba << "weiß" << int(QAccessible::RadioButton);
    QTest::newRow("17 Anzeige") << "button"_ba << "Anzeige" << int(QAccessible::Button);
    QTest::newRow("18 Meldungszeile") << "label"_ba << "" << int(QAccessible::Notification);
}

void TestZugang::zeilen()
{
    QFETCH(QByteArray, widget);
    QFETCH(QString, name);
    QFETCH(int, rolle);
    Klausur k(false);
    QAccessibleInterface *iface = zugang(feld(k, widget));
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), rolle);
}

void TestZugang::beschriftungenNennenIhrFeld()
{
    Klausur k(false);
    const QList<std::pair<QLabel *, QWidget *>> paare{
        {k.lF, k.wF}, {k.lD, k.eD}, {k.lDFormular, k.eDFormular}, {k.l1, k.e1}, {k.l6, k.e6},
        {k.lLK, k.eLK}, {k.lStufe, k.eStufe}, {k.lKurs, k.eKurs}, {k.lAnzahl, k.eAnzahl},
        {k.lFehlend, k.eFehlend}, {k.lLogo, k.eLogo}};
    for (const auto &[beschriftung, f] : paare) {
        const auto beziehungen = zugang(f)->relations(QAccessible::Label);
        QVERIFY2(beziehungen.size() == 1 && beziehungen.first().first->object() == beschriftung,
                 qPrintable(beschriftung->text()));
        // The labels stay what they were: text, no focus.
        QCOMPARE(beschriftung->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(k.lLogo->text(), QStringLiteral("Logo (gif):"));
}

void TestZugang::fachZeigtGewaehltesFach()
{
    Klausur k(false);
    QCOMPARE(zugang(k.wF)->text(QAccessible::Description), k.varFach);
    QVERIFY(waehleFach(k, QStringLiteral("Mathematik")));
    QCOMPARE(zugang(k.wF)->text(QAccessible::Name), QStringLiteral("Fach: Mathematik"));
    QCOMPARE(zugang(k.wF)->text(QAccessible::Description), QStringLiteral("Mathematik"));
    QCOMPARE(k.wF->text(), QStringLiteral("Mathematik"));
    QCOMPARE(k.wF->focusPolicy(), Qt::NoFocus);
}

void TestZugang::fachWirdAngesagt()
{
    Klausur k(false);
    QWidget *ansage = k.fachAnsage;
    QVERIFY(ansage);
    QAccessibleInterface *iface = zugang(ansage);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->text(QAccessible::Name), QString()); // nothing said while the form is filled
    QVERIFY(waehleFach(k, QStringLiteral("Mathematik")));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Fach: Mathematik"));
    QVERIFY(waehleFach(k, QStringLiteral("Französisch")));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Fach: Französisch"));

    // No pixels, no focus, and the message line stays empty.
    QCOMPARE(ansage->size(), QSize(0, 0));
    QCOMPARE(ansage->focusPolicy(), Qt::NoFocus);
    QCOMPARE(k.label->text(), QString());

    // The subject the form opens with is said at the window's first activation, and only then.
    Klausur offen(false);
    QAccessibleInterface *beimOeffnen = zugang(offen.fachAnsage);
    offen.fenster->show();
    QCOMPARE(beimOeffnen->text(QAccessible::Name), QString());
    QVERIFY(QTest::qWaitForWindowActive(offen.fenster.get()));
    QTRY_COMPARE(beimOeffnen->text(QAccessible::Name), QStringLiteral("Fach: BITTE DAS FACH AUSWÄHLEN"));
    QVERIFY(waehleFach(offen, QStringLiteral("Physik")));
    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&anderes));
    offen.fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(offen.fenster.get()));
    QTest::qWait(20);
    QCOMPARE(beimOeffnen->text(QAccessible::Name), QStringLiteral("Fach: Physik"));
}

void TestZugang::radioknoepfe()
{
    Klausur k(false);
    QAccessibleInterface *schwarz = zugang(k.rb1);
    QAccessibleInterface *weiss = zugang(k.rb2);
    QVERIFY(schwarz->state().checkable && schwarz->state().checked);
    QVERIFY(weiss->state().checkable && !weiss->state().checked);
    QCOMPARE(schwarz->text(QAccessible::Description), QStringLiteral("Hintergrund des Diagramms"));

    // The reader's "press" chooses like a click and keeps the pair exclusive.
    QAccessibleActionInterface *aktion = weiss->actionInterface();
    QVERIFY(aktion && aktion->actionNames().contains(QAccessibleActionInterface::pressAction()));
    aktion->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(k.intkv, 1);
    QVERIFY(weiss->state().checked && !schwarz->state().checked);
    aktion->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(k.intkv, 1);
    QVERIFY(weiss->state().checked);
    schwarz->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(k.intkv, 0);
    QVERIFY(schwarz->state().checked && !weiss->state().checked);

    // Still two Tab stops of their own, not one auto-exclusive group.
    QVERIFY(!k.rb1->autoExclusive() && !k.rb2->autoExclusive());
    QCOMPARE(k.rb1->nextInFocusChain(), k.rb2);
}

void TestZugang::meldungIstIhrName()
{
    Klausur k(false);
    Beispiel b;
    b.anzahl = 28; // 25 grades and 2 absent: check 7 fails
    QVERIFY(fuelleFormular(k, b));
    k.button->click();
    const QString meldung = QStringLiteral("Prüfen Sie die Anzahl an Noten, SuS und Fehlenden.");
    QCOMPARE(k.label->text(), meldung);
    QAccessibleInterface *iface = zugang(k.label);
    QCOMPARE(iface->text(QAccessible::Name), meldung);
    QCOMPARE(iface->role(), QAccessible::Notification);
}

void TestZugang::leinwandBeschreibtDiagramm()
{
    const std::unique_ptr<Notenspiegel> chart = alsNotenspiegel();
    QAccessibleInterface *iface = zugang(chart->c->ansicht());
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Diagramm"));
    QCOMPARE(iface->text(QAccessible::Description),
             QStringLiteral("Mathematik 10 b (12.03.2024) KRÜ, Durchschnitt: III (3.24)"));

    Beispiel chemie;
    chemie.noten = {1, 5, 2, 0, 0, 0};
    chemie.fach = QStringLiteral("Chemie");
    chemie.stufe = QStringLiteral("9");
    chemie.kurs = QStringLiteral("c");
    chemie.lk = QStringLiteral("Hb");
    chemie.datum.clear();
    const std::unique_ptr<Notenspiegel> ohneDatum = alsNotenspiegel(chemie);
    QCOMPARE(zugang(ohneDatum->c->ansicht())->text(QAccessible::Description),
             QStringLiteral("Chemie 9 c Hb, Durchschnitt: II (2.12)"));
}

void TestZugang::textstueck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("grenze");
    QTest::addColumn<int>("richtung");
    QTest::addColumn<QString>("stueck");
    QTest::addColumn<int>("anfang");
    QTest::addColumn<int>("ende");
    const QString datum = u"12.03.2024"_s;
    const QString name = u"Dr. Anna Weber"_s;
    const QString saetze = u"Sport. Musik"_s;
    constexpr int zeichen = QAccessible::CharBoundary;
    constexpr int wort = QAccessible::WordBoundary;
    constexpr int satz = QAccessible::SentenceBoundary;
    constexpr int zeile = QAccessible::LineBoundary;
    // At the text's end, where Qt 6.4's own answer never returns.
    QTest::newRow("Wort am Ende") << datum << 10 << wort << 0 << datum << 0 << 10;
    QTest::newRow("Satz am Ende") << datum << 10 << satz << 0 << datum << 0 << 10;
    QTest::newRow("Wort am Ende, als -1") << datum << -1 << wort << 0 << datum << 0 << 10;
    QTest::newRow("Wort vor dem Ende") << datum << 10 << wort << -1 << QString() << 0 << 0;
    QTest::newRow("Wort nach dem Ende") << datum << 10 << wort << 1 << QString() << 10 << 10;
    QTest::newRow("kein Zeichen am Ende") << datum << 10 << zeichen << 0 << QString() << 10 << 10;
    QTest::newRow("Zeichen vor dem Ende") << datum << 10 << zeichen << -1 << u"4"_s << 9 << 10;
    QTest::newRow("letztes Zeichen") << datum << 9 << zeichen << 0 << u"4"_s << 9 << 10;
    QTest::newRow("Zeichen vor dem Anfang") << datum << 0 << zeichen << -1 << QString() << 0 << 0;
    QTest::newRow("Zeile am Ende") << u"KRÜ"_s << 3 << zeile << 0 << u"KRÜ"_s << 0 << 3;
    QTest::newRow("leer") << QString() << 0 << wort << 0 << QString() << 0 << 0;
    QTest::newRow("letztes Wort am Ende") << name << 14 << wort << 0 << u"Weber"_s << 9 << 14;
    QTest::newRow("Wort in der Mitte") << name << 5 << wort << 0 << u"Anna"_s << 4 << 8;
    QTest::newRow("danach das Leerzeichen") << name << 5 << wort << 1 << u" "_s << 8 << 9;
    QTest::newRow("davor Punkt und Leerzeichen") << name << 5 << wort << -1 << u". "_s << 2 << 4;
    QTest::newRow("letzter Satz am Ende") << saetze << 12 << satz << 0 << u"Musik"_s << 7 << 12;
    QTest::newRow("Satz davor") << saetze << 12 << satz << -1 << u"Sport. "_s << 0 << 7;
    QTest::newRow("erster Satz") << saetze << 0 << satz << 0 << u"Sport. "_s << 0 << 7;
    QTest::newRow("hinter dem Ende") << datum << 99 << wort << 0 << datum << 0 << 10;
}

void TestZugang::textstueck()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, grenze);
    QFETCH(int, richtung);
    QFETCH(QString, stueck);
    QFETCH(int, anfang);
    QFETCH(int, ende);
    const Textstueck s = ::textstueck(text, offset, QAccessible::TextBoundaryType(grenze), richtung);
    QCOMPARE(s.text, stueck);
    QCOMPARE(s.anfang, anfang);
    QCOMPARE(s.ende, ende);
}

void TestZugang::eingabenErzaehlenIhrenText()
{
    Klausur k(false);
    k.eD->setText(u"12.03.2024"_s);
    k.eD->setCursorPosition(10);
    QAccessibleInterface *z = zugang(k.eD);
    QVERIFY(z);
    QCOMPARE(z->role(), QAccessible::EditableText);
    QCOMPARE(z->text(QAccessible::Name), u"Datum der Arbeit"_s);
    QCOMPARE(z->text(QAccessible::Value), u"12.03.2024"_s);
    QVERIFY(z->state().editable && z->state().focusable);
    QAccessibleTextInterface *t = z->textInterface();
    QVERIFY(t);
    QCOMPARE(t->characterCount(), 10);
    QCOMPARE(t->text(0, -1), u"12.03.2024"_s);
    QCOMPARE(t->cursorPosition(), 10);
    // One run of attributes from the first character to the last, wherever asked.
    for (int offset : {0, 5, 9, 10}) {
        int anfang = -1, ende = -1;
        t->attributes(offset, &anfang, &ende);
        QCOMPARE(anfang, 0);
        QCOMPARE(ende, 10);
    }
    // The word at the caret, which stands at the end (-2 by Qt's convention).
    int anfang = -1, ende = -1;
    QCOMPARE(t->textAtOffset(-2, QAccessible::WordBoundary, &anfang, &ende), u"12.03.2024"_s);
    QCOMPARE(anfang, 0);
    QCOMPARE(ende, 10);
    t->setSelection(0, 3, 5);
    QCOMPARE(k.eD->selectedText(), u"03"_s);
    t->selection(0, &anfang, &ende);
    QCOMPARE(anfang, 3);
    QCOMPARE(ende, 5);
    QCOMPARE(t->selectionCount(), 1);
    t->removeSelection(0);
    QCOMPARE(t->selectionCount(), 0);
    t->setCursorPosition(2);
    QCOMPARE(k.eD->cursorPosition(), 2);
    z->setText(QAccessible::Value, u"13.03.2024"_s);
    QCOMPARE(k.eD->text(), u"13.03.2024"_s);
    QAccessibleEditableTextInterface *bearbeiten = z->editableTextInterface();
    QVERIFY(bearbeiten);
    bearbeiten->replaceText(0, 2, u"14"_s);
    bearbeiten->deleteText(6, 7);
    bearbeiten->insertText(6, u"1"_s);
    QCOMPARE(k.eD->text(), u"14.03.1024"_s);
}

QTEST_MAIN(TestZugang)
#include "tst_zugang.moc"
