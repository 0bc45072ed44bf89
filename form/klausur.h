// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formularfenster.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;
struct Feldangabe;
struct Rohwerte;

// The input form of one exam: builds the window, fills it from the last inputs, and turns
// a press of "Anzeige" into a checked submission and a chart window.
class Klausur
{
public:
    // Builds the form; with schleife it shows it and returns only when no window is left.
    explicit Klausur(bool schleife = true);
    ~Klausur();

    Klausur(const Klausur &) = delete;
    Klausur &operator=(const Klausur &) = delete;

    void anzeige();
    // With `grund`, why the file that is there can't be read.
    std::optional<QString> laden(QString *grund = nullptr) const;
    std::optional<QString> speichern(const QByteArray &datei) const;

    std::unique_ptr<Formularfenster> fenster;
    QString varFach;
    int intkv = 0;

    QPushButton *wF = nullptr;
    QLabel *lF = nullptr;
    QLineEdit *eD = nullptr;
    QLabel *lD = nullptr;
    QLineEdit *eDFormular = nullptr;
    QLabel *lDFormular = nullptr;
    QLineEdit *e1 = nullptr;
    QLabel *l1 = nullptr;
    QLineEdit *e2 = nullptr;
    QLabel *l2 = nullptr;
    QLineEdit *e3 = nullptr;
    QLabel *l3 = nullptr;
    QLineEdit *e4 = nullptr;
    QLabel *l4 = nullptr;
    QLineEdit *e5 = nullptr;
    QLabel *l5 = nullptr;
    QLineEdit *e6 = nullptr;
    QLabel *l6 = nullptr;
    QLineEdit *eLK = nullptr;
    QLabel *lLK = nullptr;
    QLineEdit *eLogo = nullptr;
    QLabel *lLogo = nullptr;
    QSlider *slider = nullptr;
    QLabel *lSlider = nullptr;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QLineEdit *eStufe = nullptr;
    QLabel *lStufe = nullptr;
    QLineEdit *eKurs = nullptr;
    QLabel *lKurs = nullptr;
    QLineEdit *eAnzahl = nullptr;
    QLabel *lAnzahl = nullptr;
    QLineEdit *eFehlend = nullptr;
    QLabel *lFehlend = nullptr;
    QPushButton *button = nullptr;
    QLabel *label = nullptr;
    // Says a newly chosen subject to screen readers; no pixels, no focus.
    QWidget *fachAnsage = nullptr;

private:
    // Each step below creates its widgets and gives those the Tab key visits.
    void erzeugeWidgets(const QStringList &faecher);
    void erzeugeFachwahl(const QStringList &faecher);
    QLineEdit *erzeugeFeld(const Feldangabe &angabe);
    QWidget *erzeugeSkalierung();
    QList<QWidget *> erzeugeHintergrundwahl();
    QWidget *erzeugeAnzeige();
    void richteZugangEin();
    void zeigeMeldung(const QString &text);
    void setzeFach(const QString &fach);
    // A choice from the menu, which a screen reader then announces.
    void nimmFachAusMenue(const QString &fach);
    void setzeIntkv(int wert);
    // The fields as typed, in the order a submission reads them.
    Rohwerte rohwerte() const;
    void wendeAn(const Rohwerte &werte);
    void ordneAn();

    QWidget *sliderFeld = nullptr;
};

// The 49 subjects, sorted by character code.
QStringList faecherListe();
