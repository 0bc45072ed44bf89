// SPDX-License-Identifier: GPL-3.0-or-later
#include "klausur.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSysInfo>
#include "testhilfen.h"

#include <QTest>

#include <cstdlib>
#include <optional>

// The form window: its widgets, how the last inputs fill it, Tab order and a press of "Anzeige".
class TestKlausur : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void faecherInZeichenfolge();
    void aufbau();
    void ersterStart();
    void unlesbareDatei_data();
    void unlesbareDatei();
    void notepadUnicode();
    void gespeicherteEingaben();
    void fachAusserhalbDesMenues();
    void radioknoepfeBleibenExklusiv();
    void tabFolge();
    void tabNachLehrkraftMarkiertDasLogo();
    void anzeigeMitFehler();
    void anzeigeOhneGanzeZahl();
    void anzeigeSpeichertUndOeffnetDiagramm();
    void anzeigeKannNichtSpeichern();

private:
    std::optional<Arbeitsordner> ordner;
};

namespace {

const QString datei = QStringLiteral("kalvoria.txt");

QList<QLineEdit *> alleFelder(const Klausur &k)
{
    return {k.eD, k.eDFormular, k.e1, k.e2, k.e3, k.e4, k.e5, k.e6, k.eLK,
            k.eLogo, k.eStufe, k.eKurs, k.eAnzahl, k.eFehlend};
}

} // namespace

void TestKlausur::init()
{
    ordner.emplace();
    QVERIFY(ordner->ok());
}

void TestKlausur::cleanup()
{
    ordner.reset();
}

void TestKlausur::faecherInZeichenfolge()
{
    const QStringList erwartet{
        "Alt-Griechisch", "Astronomie", "Biologie", "Chemie", "Chinesisch", "Deutsch",
        "Englisch", "Englisch-bilingual", "Erdkunde", "Ethik", "Französisch", "Geografie",
        "Geschichte", "Griechisch", "Hebräisch", "History", "IKG", "ITG", "Informatik",
        "Italienisch", "Japanisch", "Kunst", "Latein", "Lebensgestaltung-Ethik-Religionskunde",
        "Mathematik", "Musik", "Philosophie", "Physik", "Politikwissenschaft",
        "Politische Bildung", "Polnisch", "Psychologie", "Pädagogik", "Recht", "Religion",
        "Russisch", "Sorbisch/Wendisch", "Sozialkunde", "Sozialwissenschaften", "Spanisch",
        "Sport", "Studium und Beruf", "Technik", "Textilgestaltung", "Theater", "Türkisch",
        "Wirtschaft-Arbeit-Technik", "Wirtschaftswissenschaft", "_______"};
    QCOMPARE(faecherListe(), erwartet);

    Klausur k(false);
    QStringList menue;
    for (QAction *a : k.wF->menu()->actions()) {
        QVERIFY(!a->isCheckable());
        menue << a->text();
    }
    QCOMPARE(menue, erwartet);
    QVERIFY(!k.wF->menu()->isTearOffEnabled());
}

void TestKlausur::aufbau()
{
    QVERIFY(QDir().mkdir(datei)); // unreadable: the built-in content
    Klausur k(false);
    QCOMPARE(k.fenster->windowTitle(), QStringLiteral("LEK / Klassenarbeit / Klausur"));

    auto *grid = qobject_cast<QGridLayout *>(k.fenster->felder()->layout());
    QVERIFY(grid);
    const QList<std::tuple<QWidget *, int, int, int>> plaetze{
        {k.lF, 0, 0, 1}, {k.wF, 0, 1, 1}, {k.lD, 1, 0, 1}, {k.eD, 1, 1, 1},
        {k.lDFormular, 2, 0, 1}, {k.eDFormular, 2, 1, 1}, {k.l1, 3, 0, 1}, {k.e1, 3, 1, 1},
        {k.l6, 8, 0, 1}, {k.e6, 8, 1, 1}, {k.lLK, 9, 0, 1}, {k.eLK, 9, 1, 1},
        {k.lStufe, 10, 0, 1}, {k.eStufe, 10, 1, 1}, {k.lKurs, 11, 0, 1}, {k.eKurs, 11, 1, 1},
        {k.lAnzahl, 12, 0, 1}, {k.eAnzahl, 12, 1, 1}, {k.lFehlend, 13, 0, 1},
        {k.eFehlend, 13, 1, 1}, {k.lLogo, 14, 0, 1}, {k.eLogo, 14, 1, 1}, {k.lSlider, 15, 0, 1},
        {k.rb1, 16, 0, 1}, {k.rb2, 16, 1, 1}};
    for (const auto &[widget, zeile, spalte, breite] : plaetze) {
        const int index = grid->indexOf(widget);
        QVERIFY2(index >= 0, qPrintable(widget->objectName()));
        int r, c, rs, cs;
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        QCOMPARE(r, zeile);
        QCOMPARE(c, spalte);
        QCOMPARE(cs, breite);
        QCOMPARE(grid->itemAt(index)->alignment(), Qt::AlignCenter);
    }
    // "Anzeige" and the message line below the fields, outside the part that scrolls, centred.
    QVERIFY(!k.fenster->felder()->isAncestorOf(k.button));
    QVERIFY(!k.fenster->felder()->isAncestorOf(k.label));
    k.fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(k.fenster.get()));
    const QRect knopfPlatz(k.button->mapTo(k.fenster.get(), QPoint(0, 0)), k.button->size());
    const QRect meldung(k.label->mapTo(k.fenster.get(), QPoint(0, 0)), k.label->size());
    QVERIFY(knopfPlatz.top() > k.rb1->mapTo(k.fenster.get(), QPoint(0, k.rb1->height())).y());
    QVERIFY(meldung.top() > knopfPlatz.bottom());
    QVERIFY(std::abs(knopfPlatz.center().x() - k.fenster->width() / 2) <= 1);
    QVERIFY(std::abs(meldung.center().x() - k.fenster->width() / 2) <= 1);
    QCOMPARE(k.lLK->text(), QStringLiteral("Lehrkraft:"));
    QCOMPARE(k.lFehlend->text(), QStringLiteral("gefehlt:"));
    QCOMPARE(k.lSlider->text(), QStringLiteral("Skalierung:"));
    QCOMPARE(k.rb2->text(), QStringLiteral("weiß"));

    QCOMPARE(k.slider->orientation(), Qt::Horizontal);
    QCOMPARE(k.slider->minimum(), 50);
    QCOMPARE(k.slider->maximum(), 200);
    QCOMPARE(k.slider->singleStep(), 1);
    const QList<QLabel *> sliderWert = k.slider->parentWidget()->findChildren<QLabel *>();
    QCOMPARE(sliderWert.size(), 1);
    QCOMPARE(sliderWert.first()->text(), QStringLiteral("100"));
    k.slider->setValue(137);
    QCOMPARE(sliderWert.first()->text(), QStringLiteral("137"));
    auto *sliderSpalte = qobject_cast<QBoxLayout *>(k.slider->parentWidget()->layout());
    QVERIFY(sliderSpalte);
    QCOMPARE(sliderSpalte->direction(), QBoxLayout::TopToBottom);
    QCOMPARE(sliderSpalte->indexOf(sliderWert.first()), 0); // the value stands above the bar
    QCOMPARE(sliderSpalte->indexOf(k.slider), 1);

    QCOMPARE(k.button->text(), QStringLiteral("Anzeige"));
    QCOMPARE(QFontInfo(k.button->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(k.button->font().pointSize(), 14);
    const QImage knopf = k.button->grab().toImage();
    int blau = 0;
    for (int y = 0; y < knopf.height(); ++y) {
        for (int x = 0; x < knopf.width(); ++x)
            blau += knopf.pixelColor(x, y) == QColor(Qt::blue);
    }
    QVERIFY2(blau > knopf.width() * knopf.height() / 2, "the button is mostly blue");
    QCOMPARE(k.label->font().pointSize(), 12);
    QCOMPARE(QFontInfo(k.label->font()).family(), QStringLiteral("Liberation Sans"));
    k.label->setText(QStringLiteral("Geben Sie die Noten ein."));
    QCOMPARE(k.label->palette().color(QPalette::WindowText), QColor(Qt::red));
}

void TestKlausur::ersterStart()
{
    Klausur k(false);
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (QLineEdit *e : {k.e1, k.e2, k.e3, k.e4, k.e5, k.e6, k.eFehlend})
        QCOMPARE(e->text(), QStringLiteral("0"));
    for (QLineEdit *e : {k.eLK, k.eStufe, k.eKurs, k.eAnzahl})
        QCOMPARE(e->text(), QString());
    QCOMPARE(k.varFach, QStringLiteral("BITTE DAS FACH AUSWÄHLEN"));
    QCOMPARE(k.wF->text(), k.varFach);
    QCOMPARE(k.eD->text(), heute);
    QCOMPARE(k.eDFormular->text(), heute);
    QVERIFY(k.rb1->isChecked());
    QVERIFY(!k.rb2->isChecked());
    QCOMPARE(k.intkv, 0);
    QCOMPARE(k.slider->value(), 100);
    QCOMPARE(k.eLogo->text(), QStringLiteral("logo.gif"));
    QVERIFY(!QFile::exists(datei));
}

void TestKlausur::unlesbareDatei_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("verzeichnis");
    QTest::addColumn<QString>("grund");
    const QString unvollstaendig = QStringLiteral("unvollständig oder von Hand verändert");
    QTest::newRow("Verzeichnis") << QByteArray() << true << QStringLiteral("Ist ein Ordner");
    QTest::newRow("kein UTF-8") << QByteArray("1\n2\xc3\x28\n") << false << unvollstaendig;
    QTest::newRow("3 Zeilen") << QByteArray("1\n2\n3") << false << unvollstaendig;
    QTest::newRow("Zeile 15 keine Zahl")
        << QByteArray("1\n2\n3\n4\n5\n6\nA\n10\nb\n21\n0\nChemie\n01.01.2025\n1\nabc\nlogo.gif")
        << false << unvollstaendig;
    QTest::newRow("UTF-16 kaputt") << QByteArray("\xff\xfe" "2\0\n", 5) << false << QStringLiteral("Zeichen ungültig");
}

void TestKlausur::unlesbareDatei()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, verzeichnis);
    if (verzeichnis)
        QVERIFY(QDir().mkdir(datei));
    else
        QVERIFY(schreibe(datei, inhalt));

    Klausur k(false);
    QCOMPARE(k.varFach, QStringLiteral("ITG"));
    QCOMPARE(k.wF->text(), QStringLiteral("ITG"));
    QCOMPARE(k.eLogo->text(), QStringLiteral("logo.gif"));
    QCOMPARE(k.slider->value(), 100);
    QVERIFY(k.rb1->isChecked());
    for (QLineEdit *e : alleFelder(k)) {
        if (e != k.eLogo)
            QCOMPARE(e->text(), QString());
    }
    // Said in the form too, where a teacher who started it from a menu sees it, until the first press.
    QFETCH(QString, grund);
    QCOMPARE(k.label->text(), QStringLiteral("Die letzten Eingaben konnten nicht gelesen werden (kalvoria.txt: %1). "
                                             "Das Formular beginnt leer.").arg(grund));
    k.anzeige();
    QCOMPARE(k.label->text(), QStringLiteral("Geben Sie die Noten ein."));
}

// A file Notepad saved as "Unicode" fills the form like any other.
void TestKlausur::notepadUnicode()
{
    const QString text = QStringLiteral("2\r\n5\r\n8\r\n6\r\n3\r\n1\r\nKRÜ\r\n10\r\nb\r\n27\r\n2\r\nFranzösisch\r\n"
                                        "12.03.2024\r\n1\r\n1.25\r\nlogo.gif");
    QByteArray bytes("\xff\xfe");
    bytes += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QVERIFY(schreibe(datei, bytes));
    Klausur k(false);
    QCOMPARE(k.varFach, QStringLiteral("Französisch"));
    QCOMPARE(k.eLK->text(), QStringLiteral("KRÜ"));
    QCOMPARE(k.slider->value(), 125);
    QVERIFY(k.rb2->isChecked());
    QCOMPARE(k.label->text(), QString());
    QCOMPARE(lies(datei), bytes);
}

void TestKlausur::gespeicherteEingaben()
{
    QVERIFY(schreibe(datei, "2\n05\n8\n6\n3\n1\n KRÜ \n10\nb\n27\n2\nFranzösisch\n\n1\n1.25\nanders.gif"));
    Klausur k(false);
    QCOMPARE(k.e2->text(), QStringLiteral("05"));
    QCOMPARE(k.eLK->text(), QStringLiteral(" KRÜ "));
    QCOMPARE(k.eAnzahl->text(), QStringLiteral("27"));
    QCOMPARE(k.varFach, QStringLiteral("Französisch"));
    QCOMPARE(k.eD->text(), QString());
    QCOMPARE(k.eDFormular->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QVERIFY(k.rb2->isChecked());
    QVERIFY(!k.rb1->isChecked());
    QCOMPARE(k.intkv, 1);
    QCOMPARE(k.slider->value(), 125);
    QCOMPARE(k.eLogo->text(), QStringLiteral("logo.gif"));
}

void TestKlausur::fachAusserhalbDesMenues()
{
    QVERIFY(schreibe(datei, "1\n0\n0\n0\n0\n0\nA\n1\na\n1\n0\nHauswirtschaft\n\n0\n1.0\nlogo.gif"));
    Klausur k(false);
    QCOMPARE(k.wF->text(), QStringLiteral("Hauswirtschaft"));
    QCOMPARE(k.wF->menu()->actions().size(), 49);
    k.wF->menu()->actions().last()->trigger();
    QCOMPARE(k.varFach, QStringLiteral("_______"));
    QCOMPARE(k.wF->text(), QStringLiteral("_______"));
}

void TestKlausur::radioknoepfeBleibenExklusiv()
{
    Klausur k(false);
    k.rb2->click();
    QCOMPARE(k.intkv, 1);
    QVERIFY(!k.rb1->isChecked());
    k.rb2->click(); // a second click must not leave both unchecked
    QCOMPARE(k.intkv, 1);
    QVERIFY(k.rb2->isChecked());
    k.rb1->click();
    QCOMPARE(k.intkv, 0);
    QVERIFY(k.rb1->isChecked());
    QVERIFY(!k.rb2->isChecked());
}

void TestKlausur::tabFolge()
{
    Klausur k(false);
    k.fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(k.fenster.get()));
    const QList<QWidget *> folge = erwarteteTabFolge(k);
    QCOMPARE(QApplication::focusWidget(), k.eD);
    for (qsizetype i = 1; i <= folge.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), folge[i % folge.size()]);
    }
    for (qsizetype i = folge.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), folge[i]);
    }
    QVERIFY(!k.wF->hasFocus());
}

// After Lehrkraft the Tab key selects the logo entry whole: the first key typed replaces
// "logo.gif", and Strg+Z brings it back.
void TestKlausur::tabNachLehrkraftMarkiertDasLogo()
{
    Klausur k(false);
    k.fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(k.fenster.get()));
    k.eLK->setFocus();
    QTest::keyClick(k.eLK, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), k.eLogo);
    QCOMPARE(k.eLogo->selectedText(), QStringLiteral("logo.gif"));
    QTest::keyClicks(k.eLogo, QStringLiteral("10"));
    QCOMPARE(k.eLogo->text(), QStringLiteral("10"));
    QTest::keyClick(k.eLogo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(k.eLogo->text(), QStringLiteral("logo.gif"));
}

void TestKlausur::anzeigeMitFehler()
{
    Klausur k(false);
    k.label->setText(QStringLiteral("alt"));
    QList<QString> vorherTexte;
    for (QLineEdit *e : alleFelder(k))
        vorherTexte << e->text();
    QCOMPARE(diagrammeWaehrend([&] { k.anzeige(); }), 0);
    QCOMPARE(k.label->text(), QStringLiteral("Geben Sie die Noten ein."));
    k.e1->setText(QStringLiteral("1"));
    // Space on the button presses it.
    QCOMPARE(diagrammeWaehrend([&] { QTest::keyClick(k.button, Qt::Key_Space); }), 0);
    QCOMPARE(k.label->text(), QStringLiteral("Wählen Sie ein Fach aus."));
    vorherTexte[2] = QStringLiteral("1");
    QList<QString> nachher;
    for (QLineEdit *e : alleFelder(k))
        nachher << e->text();
    QCOMPARE(nachher, vorherTexte);
    QVERIFY(!QFile::exists(datei));
}

void TestKlausur::anzeigeOhneGanzeZahl()
{
    Klausur k(false);
    QVERIFY(fuelleFormular(k));
    k.e3->setText(QStringLiteral("8 "));
    k.eAnzahl->setText(QStringLiteral("siebenundzwanzig"));
    QCOMPARE(diagrammeWaehrend([&] { k.anzeige(); }), 0);
    QCOMPARE(k.label->text(), QStringLiteral("Geben Sie im Feld „Anzahl SuS“ eine ganze Zahl ein."));
    QCOMPARE(k.eAnzahl->text(), QStringLiteral("siebenundzwanzig"));
    QVERIFY(!QFile::exists(datei));
}

void TestKlausur::anzeigeSpeichertUndOeffnetDiagramm()
{
    Klausur k(false);
    Beispiel b;
    b.fnr = 1;
    b.size = 0.57;
    b.logo.clear();
    QVERIFY(fuelleFormular(k, b));
    k.e1->setText(QStringLiteral(" 02"));
    k.e2->setText(QStringLiteral("\u00a05\u202f")); // as pasted from a spreadsheet
    k.label->setText(QStringLiteral("alt"));

    QString labelWaehrend = QStringLiteral("<nicht angesehen>");
    QCOMPARE(diagrammeWaehrend([&] { k.anzeige(); }, [&] { labelWaehrend = k.label->text(); }), 1);
    QCOMPARE(labelWaehrend, QString());
    // Each line break as the system writes text files: CR LF on Windows.
    const QString zeilenende = QSysInfo::kernelType() == u"winnt" ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QCOMPARE(QString::fromUtf8(lies(datei)),
             QStringLiteral("2\n5\n8\n6\n3\n1\nKRÜ\n10\nb\n27\n2\nMathematik\n12.03.2024\n1\n0.57\n")
                     .replace(u'\n', zeilenende));
    QCOMPARE(k.e1->text(), QStringLiteral(" 02"));
    QCOMPARE(k.e2->text(), QStringLiteral("\u00a05\u202f"));
}

void TestKlausur::anzeigeKannNichtSpeichern()
{
    Klausur k(false);
    QVERIFY(QDir().mkdir(datei));
    QVERIFY(fuelleFormular(k));
    QCOMPARE(diagrammeWaehrend([&] { k.anzeige(); }), 0);
    QVERIFY(k.label->text().startsWith(
        QStringLiteral("Die Eingaben konnten nicht gespeichert werden: ")));
    QVERIFY2(k.label->text().size() > 65, qPrintable(k.label->text()));
    QVERIFY(k.label->text().contains(QStringLiteral("„kalvoria.txt“")));
    QVERIFY(QFileInfo(datei).isDir());
}

QTEST_MAIN(TestKlausur)
#include "tst_klausur.moc"
