// SPDX-License-Identifier: GPL-3.0-or-later
#include "klausur.h"

#include "anleitung.h"
#include "ansage.h"
#include "dateischreiben.h"
#include "fokusknopf.h"
#include "formularfenster.h"
#include "formularfelder.h"
#include "letzteeingaben.h"
#include "notenspiegel.h"
#include "pruefung.h"
#include "rollmenue.h"
#include "tastatur.h"
#include "zugang.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

const QString arbeitsverzeichnis = QStringLiteral(".");

// The subject the button shows until the last inputs name one.
const QString vorgabeFach = QStringLiteral("ITG");

QLabel *neuesLabel(const QString &text, QWidget *eltern)
{
    auto *l = new QLabel(text, eltern);
    l->setFocusPolicy(Qt::NoFocus);
    return l;
}

// Where each entry of the field table lives in the form, in the table's order.
using Glied = std::pair<QLineEdit *Klausur::*, QLabel *Klausur::*>;
const std::array<Glied, feldzahl> glieder{{
    {&Klausur::eD, &Klausur::lD}, {&Klausur::eDFormular, &Klausur::lDFormular},
    {&Klausur::e1, &Klausur::l1}, {&Klausur::e2, &Klausur::l2}, {&Klausur::e3, &Klausur::l3},
    {&Klausur::e4, &Klausur::l4}, {&Klausur::e5, &Klausur::l5}, {&Klausur::e6, &Klausur::l6},
    {&Klausur::eLK, &Klausur::lLK}, {&Klausur::eLogo, &Klausur::lLogo},
    {&Klausur::eStufe, &Klausur::lStufe}, {&Klausur::eKurs, &Klausur::lKurs},
    {&Klausur::eAnzahl, &Klausur::lAnzahl}, {&Klausur::eFehlend, &Klausur::lFehlend},
}};

void meldeLesefehler()
{
    std::puts("Lesevorgang nicht erfolgreich.");
    std::fflush(stdout);
}

} // namespace

QStringList faecherListe()
{
    QStringList faecher{
        QStringLiteral("Deutsch"), QStringLiteral("Englisch"), QStringLiteral("Mathematik"),
        QStringLiteral("Biologie"), QStringLiteral("Chemie"), QStringLiteral("Physik"),
        QStringLiteral("Informatik"), QStringLiteral("ITG"), QStringLiteral("IKG"),
        QStringLiteral("Geschichte"), QStringLiteral("Geografie"), QStringLiteral("Erdkunde"),
        QStringLiteral("Politikwissenschaft"), QStringLiteral("Politische Bildung"),
        QStringLiteral("Sozialkunde"), QStringLiteral("Sozialwissenschaften"),
        QStringLiteral("Wirtschaftswissenschaft"), QStringLiteral("Wirtschaft-Arbeit-Technik"),
        QStringLiteral("Recht"), QStringLiteral("Psychologie"), QStringLiteral("Pädagogik"),
        QStringLiteral("Philosophie"), QStringLiteral("Ethik"), QStringLiteral("Religion"),
        QStringLiteral("Lebensgestaltung-Ethik-Religionskunde"), QStringLiteral("Kunst"),
        QStringLiteral("Musik"), QStringLiteral("Theater"), QStringLiteral("Sport"),
        QStringLiteral("Textilgestaltung"), QStringLiteral("Technik"), QStringLiteral("Astronomie"),
        QStringLiteral("Studium und Beruf"), QStringLiteral("Französisch"),
        QStringLiteral("Spanisch"), QStringLiteral("Italienisch"), QStringLiteral("Latein"),
        QStringLiteral("Alt-Griechisch"), QStringLiteral("Griechisch"), QStringLiteral("Hebräisch"),
        QStringLiteral("Russisch"), QStringLiteral("Polnisch"), QStringLiteral("Sorbisch/Wendisch"),
        QStringLiteral("Türkisch"), QStringLiteral("Chinesisch"), QStringLiteral("Japanisch"),
        QStringLiteral("Englisch-bilingual"), QStringLiteral("History"), QStringLiteral("_______"),
    };
    // Character-code order: upper case before lower case, umlauts after all plain letters.
    std::sort(faecher.begin(), faecher.end(),
              [](const QString &a, const QString &b) { return a.toUcs4() < b.toUcs4(); });
    return faecher;
}

Klausur::Klausur(bool schleife)
{
    installiereZugang();
    fenster = std::make_unique<Formularfenster>();
    fenster->setWindowTitle(QStringLiteral("LEK / Klassenarbeit / Klausur"));
    varFach = vorgabeFach;
    erzeugeWidgets(faecherListe());
    richteZugangEin();

    QString grund;
    if (const std::optional<QString> text = laden(&grund)) {
        if (const std::optional<Rohwerte> werte = vorbelegung(*text, QDate::currentDate())) {
            wendeAn(*werte);
        } else {
            meldeLesefehler();
            grund = keineLetztenEingaben();
        }
    }
    ordneAn();
    // Standard output is seen by no one who started the program from a menu, and a Windows
    // program has none: the form says it too, until the first press.
    if (!grund.isEmpty())
        zeigeMeldung(lesefehlerMeldung(grund));
    // The subject button is no Tab stop, so a screen reader would not name the subject at all.
    sageAnBeimOeffnen(fachAnsage, wF->accessibleName());

    if (schleife) {
        fenster->show();
        QApplication::exec();
    }
}

Klausur::~Klausur() = default;

void Klausur::erzeugeWidgets(const QStringList &faecher)
{
    // Created in the order the Tab key then follows.
    QList<QWidget *> tabFolge;
    erzeugeFachwahl(faecher);
    for (const Feldangabe &angabe : formularfelder) {
        tabFolge << erzeugeFeld(angabe);
        if (angabe.feld == feldVorSkalierung)
            tabFolge << erzeugeSkalierung() << erzeugeHintergrundwahl();
    }
    eLogo->setText(QStringLiteral("logo.gif"));
    tabFolge << erzeugeAnzeige();
    for (qsizetype i = 1; i < tabFolge.size(); ++i)
        QWidget::setTabOrder(tabFolge[i - 1], tabFolge[i]);
    // A stored line may be longer than QLineEdit's default limit of 32 767 characters.
    for (QLineEdit *eintrag : fenster->felder()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        eintrag->setMaxLength(std::numeric_limits<int>::max());
}

void Klausur::erzeugeFachwahl(const QStringList &faecher)
{
    QWidget *f = fenster->felder();
    wF = new QPushButton(varFach, f);
    // No Tab stop, on purpose: Tab walks the typed fields only; the subject comes from its menu.
    wF->setFocusPolicy(Qt::NoFocus);
    auto *menu = new Rollmenue(wF);
    menu->setTearOffEnabled(false);
    for (const QString &fach : faecher) {
        menu->addAction(fach, wF, [this, fach] { nimmFachAusMenue(fach); });
    }
    wF->setMenu(menu);
    lF = neuesLabel(QStringLiteral("Fach:"), f);
}

QLineEdit *Klausur::erzeugeFeld(const Feldangabe &angabe)
{
    // The entry, then its label, as the form has always created each pair.
    const auto &[eingabe, beschriftung] = glieder[std::size_t(angabe.feld)];
    this->*eingabe = new QLineEdit(fenster->felder());
    this->*beschriftung = neuesLabel(angabe.beschriftung.toString(), fenster->felder());
    return this->*eingabe;
}

QWidget *Klausur::erzeugeSkalierung()
{
    QWidget *f = fenster->felder();
    // The slider shows its value above the bar, as one cell of the grid.
    sliderFeld = new QWidget(f);
    auto *sliderWert = new QLabel(sliderFeld);
    sliderWert->setAlignment(Qt::AlignCenter);
    slider = new QSlider(Qt::Horizontal, sliderFeld);
    slider->setRange(50, 200);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    QObject::connect(slider, &QSlider::valueChanged, sliderWert,
                     [sliderWert](int wert) { sliderWert->setText(QString::number(wert)); });
    slider->setValue(100);
    sliderWert->setText(QString::number(slider->value()));
    auto *sliderLayout = new QVBoxLayout(sliderFeld);
    sliderLayout->setContentsMargins(0, 0, 0, 0);
    sliderLayout->setSpacing(0);
    sliderLayout->addWidget(sliderWert);
    sliderLayout->addWidget(slider);
    lSlider = neuesLabel(QStringLiteral("Skalierung:"), f);
    return slider;
}

QList<QWidget *> Klausur::erzeugeHintergrundwahl()
{
    QWidget *f = fenster->felder();
    // Two separate Tab stops: Qt merges auto-exclusive radio buttons into one,
    // so the pair keeps itself exclusive through intkv instead.
    rb1 = new QRadioButton(QStringLiteral("schwarz"), f);
    rb2 = new QRadioButton(QStringLiteral("weiß"), f);
    rb1->setAutoExclusive(false);
    rb2->setAutoExclusive(false);
    QObject::connect(rb1, &QRadioButton::clicked, rb1, [this] { setzeIntkv(0); });
    QObject::connect(rb2, &QRadioButton::clicked, rb2, [this] { setzeIntkv(1); });
    setzeIntkv(0);
    return {rb1, rb2};
}

QWidget *Klausur::erzeugeAnzeige()
{
    QWidget *f = fenster.get();
    // The style sheet's own focus mark hugs the text and crosses its descenders; the white
    // frame of Fokusknopf lies in the padding.
    button = new Fokusknopf(QStringLiteral("Anzeige"), Qt::white, 4, f);
    button->setFont(QFont(QStringLiteral("Arial"), 14));
    // Under a style sheet the focus frame is a faint line on blue; the button draws its own.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: blue; color: white; border: 2px outset #5050ff;"
        " padding: 4px 14px; }"
        "QPushButton:pressed { border-style: inset; }"
        "QPushButton:focus { outline: none; }"));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] { anzeige(); });

    label = new QLabel(f);
    label->setFont(QFont(QStringLiteral("Arial"), 12));
    label->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    return button;
}

void Klausur::richteZugangEin()
{
    // A screen reader names each field after its label, without the colon; the subject
    // button's name and description carry the subject too.
    QList<std::pair<QLabel *, QWidget *>> felder{{lF, wF}};
    for (const Feldangabe &angabe : formularfelder) {
        const auto &[eingabe, beschriftung] = glieder[std::size_t(angabe.feld)];
        felder.append({this->*beschriftung, this->*eingabe});
    }
    felder.append({lSlider, slider});
    for (const auto &[beschriftung, feld] : std::as_const(felder)) {
        beschriftung->setBuddy(feld);
        feld->setAccessibleName(feldname(beschriftung->text()));
    }
    // The subject button's name says the subject, the label's relation says what it is.
    setzeFach(varFach);
    fachAnsage = neueAnsage(fenster.get());
    const QString hintergrund = QStringLiteral("Hintergrund des Diagramms");
    rb1->setAccessibleDescription(hintergrund);
    rb2->setAccessibleDescription(hintergrund);
    alsMeldungszeile(label);

    // Alt+F opens the subject menu from every field; the button itself stays out of the Tab chain.
    auto *fach = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), fenster.get());
    QObject::connect(fach, &QShortcut::activated, wF, [this] { oeffneMenueMitTastatur(wF); });
    springeMitAnfangsbuchstaben(wF->menu());
    bindeAnleitungAnF1(fenster.get());
}

void Klausur::zeigeMeldung(const QString &text)
{
    label->setText(text);
    fenster->passeAn();
    // Announced on every press that ends with it, so a repeated message is heard again.
    if (!text.isEmpty())
        kuendigeAn(label);
}

void Klausur::setzeFach(const QString &fach)
{
    varFach = fach;
    wF->setText(fach);
    wF->setAccessibleName(QStringLiteral("Fach: ") + fach);
    wF->setAccessibleDescription(fach);
}

void Klausur::nimmFachAusMenue(const QString &fach)
{
    setzeFach(fach);
    sageAn(fachAnsage, wF->accessibleName());
}

void Klausur::setzeIntkv(int wert)
{
    intkv = wert;
    rb1->setChecked(wert == 0);
    rb2->setChecked(wert == 1);
}

void Klausur::wendeAn(const Rohwerte &werte)
{
    for (const Feldangabe &angabe : formularfelder) {
        // The logo entry keeps its name: the last-input file's logo line is written only.
        if (angabe.feld != Feld::logo)
            (this->*glieder[std::size_t(angabe.feld)].first)->setText(werte[angabe.feld]);
    }
    setzeFach(werte.fach);
    setzeIntkv(werte.intkv);
    slider->setValue(werte.slider);
}

void Klausur::ordneAn()
{
    // The fields scroll where the screen is too low; "Anzeige" and the message line stay below.
    auto *grid = new QGridLayout(fenster->felder());
    // Every widget has 10 px left and right and 5 px above and below it.
    grid->setContentsMargins(10, 5, 10, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);

    const auto zeile = [grid](int nummer, QWidget *links, QWidget *rechts) {
        grid->addWidget(links, nummer, 0, Qt::AlignCenter);
        grid->addWidget(rechts, nummer, 1, Qt::AlignCenter);
    };
    zeile(fachZeile, lF, wF);
    for (const Feldangabe &angabe : formularfelder) {
        const auto &[eingabe, beschriftung] = glieder[std::size_t(angabe.feld)];
        zeile(angabe.zeile, this->*beschriftung, this->*eingabe);
    }
    zeile(skalierungZeile, lSlider, sliderFeld);
    zeile(hintergrundZeile, rb1, rb2);
    fenster->setzeUnten(button, label);
}

Rohwerte Klausur::rohwerte() const
{
    Rohwerte r;
    for (const Feldangabe &angabe : formularfelder)
        r[angabe.feld] = (this->*glieder[std::size_t(angabe.feld)].first)->text();
    r.fach = varFach;
    r.slider = slider->value();
    r.intkv = intkv;
    return r;
}

std::optional<QString> Klausur::laden(QString *grund) const
{
    std::optional<QString> text = ladeLetzteEingaben(arbeitsverzeichnis, QDate::currentDate(), grund);
    if (!text)
        meldeLesefehler();
    return text;
}

std::optional<QString> Klausur::speichern(const QByteArray &datei) const
{
    return speichereLetzteEingaben(arbeitsverzeichnis, datei);
}

void Klausur::anzeige()
{
    const Pruefung pruefung = pruefeEingaben(rohwerte());
    if (!pruefung.abgabe) {
        zeigeMeldung(pruefung.meldung);
        return;
    }
    const Abgabe &a = *pruefung.abgabe;
    const QByteArray datei = alsTextdatei(letzteEingabenText(a));
    if (const std::optional<QString> zuLang = zuLangFuerLetzteEingaben(a, datei)) {
        zeigeMeldung(*zuLang);
        return;
    }
    zeigeMeldung({});
    if (const std::optional<QString> grund = speichern(datei)) {
        zeigeMeldung(QStringLiteral("Die Eingaben konnten nicht gespeichert werden: „%1“: %2")
                         .arg(letzteEingabenDatei, *grund));
        return;
    }
    Notenspiegel chart(a);
    chart.starteGUI(a.logo);
}
