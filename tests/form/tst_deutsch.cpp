// SPDX-License-Identifier: GPL-3.0-or-later
#include "deutsch.h"
#include "klausur.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include "testhilfen.h"

#include <QTest>

// Qt's own texts in the form are German whatever the desktop's language (CTest runs this
// under LANG=C.UTF-8 and LANG=en_US.UTF-8).
class TestDeutsch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void kontextmenueDerFelder();
    void kontextmenueMitRechtsklick();
    void knoepfeDerMeldungen();

private:
    // Shared by all tests of the class; initTestCase() checks it before the first of them runs.
    Arbeitsordner ordner;
};

namespace {

// The words Qt's English texts are made of in the menus and buttons that the form can show.
const QRegularExpression englisch(
    QStringLiteral("\\b(Undo|Redo|Cut|Copy|Paste|Delete|Select|All|Cancel|Yes|No|Close|"
                   "Save|Discard|Apply|Reset|Help|Open|Abort|Retry|Ignore)\\b"),
    QRegularExpression::CaseInsensitiveOption);

// Reduces each entry to its bare wording: "&Copy\tCtrl+C" becomes "Copy", without the mnemonic
// mark and the shortcut after the tab. Separators have no text and are skipped.
QStringList eintraege(const QMenu *menu)
{
    QStringList texte;
    for (const QAction *a : menu->actions()) {
        if (!a->isSeparator())
            texte << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    }
    return texte;
}

// Compared as a whole list, so the order and number of entries matter as well as the words.
const QStringList deutschesMenue{QStringLiteral("Rückgängig"), QStringLiteral("Wiederherstellen"),
                                 QStringLiteral("Ausschneiden"), QStringLiteral("Kopieren"),
                                 QStringLiteral("Einfügen"), QStringLiteral("Löschen"),
                                 QStringLiteral("Alles auswählen")};

} // namespace

void TestDeutsch::initTestCase()
{
    qInfo("LANG=%s", qgetenv("LANG").constData());
    QVERIFY(ordner.ok());
    // Has to happen before any widget under test is built, because the menus and buttons take
    // their texts when they are created.
    QVERIFY2(ladeQtDeutsch(qApp), "qtbase_de.qm fehlt (Paket qt6-translations-l10n)");
}

void TestDeutsch::kontextmenueDerFelder()
{
    Klausur k(false);
    const QList<QLineEdit *> felder = k.fenster->findChildren<QLineEdit *>();
    // Also keeps the loop from passing over an empty list. A field added to the form needs this
    // number raised.
    QCOMPARE(felder.size(), 14);
    for (QLineEdit *feld : felder) {
        // createStandardContextMenu() hands the menu to the caller, so it is deleted here after
        // each field.
        std::unique_ptr<QMenu> menu(feld->createStandardContextMenu());
        const QStringList texte = eintraege(menu.get());
        QCOMPARE(texte, deutschesMenue);
        QVERIFY2(!texte.join(u' ').contains(englisch), qPrintable(texte.join(u'|')));
    }
}

void TestDeutsch::kontextmenueMitRechtsklick()
{
    Klausur k(false);
    k.fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(k.fenster.get()));
    k.eLK->setText(QStringLiteral("KRÜ"));
    // Takes the path of a real right click through the field's own event handler, whereas the test
    // above asks for the menu directly. The position is needed both in the field and on the
    // screen.
    QContextMenuEvent rechtsklick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  k.eLK->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(k.eLK, &rechtsklick);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // The texts are read before closing, since the field's popup may delete itself on close, and
    // compared only afterwards, so that a mismatch does not leave the popup open.
    const QStringList gesehen = eintraege(menu);
    menu->close();
    QCOMPARE(gesehen, deutschesMenue);
}

void TestDeutsch::knoepfeDerMeldungen()
{
    // The box is never shown. button() returns null for a button that was not requested here, so
    // each entry in the list below must also be in this set.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Notenspiegel"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No
                        | QMessageBox::Close | QMessageBox::Save | QMessageBox::Discard);
    const QList<std::pair<QMessageBox::StandardButton, QString>> erwartet{
        {QMessageBox::Ok, QStringLiteral("OK")},
        {QMessageBox::Cancel, QStringLiteral("Abbrechen")},
        {QMessageBox::Yes, QStringLiteral("Ja")},
        {QMessageBox::No, QStringLiteral("Nein")},
        {QMessageBox::Close, QStringLiteral("Schließen")},
        {QMessageBox::Save, QStringLiteral("Speichern")},
        {QMessageBox::Discard, QStringLiteral("Verwerfen")},
    };
    for (const auto &[knopf, text] : erwartet) {
        const QString gezeigt = box.button(knopf)->text().remove(QLatin1Char('&'));
        QCOMPARE(gezeigt, text);
        // "OK" is missing from the English words on purpose, being the expected German text too.
        QVERIFY(!gezeigt.contains(englisch));
    }
}

QTEST_MAIN(TestDeutsch)
#include "tst_deutsch.moc"
