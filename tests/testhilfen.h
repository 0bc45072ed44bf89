// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <array>

// What the tests share: a working folder of their own, the worked example as values, as a
// filled-in form and as a chart, and small file helpers. The parts that need windows, the form
// or the chart are there only for a test that links them.

// A fresh temporary folder as the current directory for as long as the object lives; then the
// directory before is current again and the folder is removed. With a name, the working folder
// is a subfolder of that name, so that a test can see that nothing lands beside it.
class Arbeitsordner
{
public:
    explicit Arbeitsordner(const QString &unterordner = QString())
        : vorher(QDir::currentPath()),
          arbeit(unterordner.isEmpty() ? basis.path() : basis.filePath(unterordner))
    {
        bereit = basis.isValid() && QDir().mkpath(arbeit) && QDir::setCurrent(arbeit);
    }
    ~Arbeitsordner() { QDir::setCurrent(vorher); }
    Arbeitsordner(const Arbeitsordner &) = delete;
    Arbeitsordner &operator=(const Arbeitsordner &) = delete;

    bool ok() const { return bereit; }
    // The working folder, the current directory.
    QString pfad() const { return arbeit; }
    // The temporary folder that holds it.
    QString basisPfad() const { return basis.path(); }

private:
    QString vorher;
    QTemporaryDir basis;
    QString arbeit;
    bool bereit = false;
};

// The file's bytes, or "<fehlt>" when it can't be read.
inline QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

[[nodiscard]] inline bool schreibe(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The worked example: Mathematik 10 b, taught by KRÜ, 27 students, 2 absent, counts 2 5 8 6 3 1
// (average 3.24, grade class "III"), black background, scale 1.0. A test changes a copy.
struct Beispiel
{
    std::array<qint64, 6> noten{2, 5, 8, 6, 3, 1};
    QString lk = QStringLiteral("KRÜ");
    QString stufe = QStringLiteral("10");
    QString kurs = QStringLiteral("b");
    qint64 anzahl = 27;
    qint64 fehlend = 2;
    QString fach = QStringLiteral("Mathematik");
    QString datum = QStringLiteral("12.03.2024");
    QString datumFormular = QStringLiteral("15.03.2024");
    QString logo = QStringLiteral("logo.gif");
    int fnr = 0;
    double size = 1.0;
};

// What the program makes of the worked example: the heading and the names of its two files.
inline const QString beispielUeberschrift = QStringLiteral("Mathematik 10 b (12.03.2024) KRÜ");
inline const QString beispielBild = QStringLiteral("Mathematik_10_b_(12.03.2024)_KRÜ.png");
inline const QString beispielPdf = QStringLiteral("Formular_Mathematik_10_b.pdf");

#if __has_include("abgabe.h") // tests of whatever stands on the ground floor
#include "abgabe.h"

// The worked example as a submission the form accepted.
inline Abgabe beispielAbgabe(const Beispiel &b = {})
{
    return {.noten = b.noten,
            .lk = b.lk,
            .stufe = b.stufe,
            .kurs = b.kurs,
            .anzahl = b.anzahl,
            .fehlend = b.fehlend,
            .datum = b.datum,
            .datumFormular = b.datumFormular,
            .fach = b.fach,
            .logo = b.logo,
            .slider = qRound(b.size * 100),
            .intkv = b.fnr};
}
#endif

#if __has_include("notentabelle.h") && __has_include("abgabe.h") // tests of the chart's measures
#include "notentabelle.h"

// The worked example's counts as the chart's measures take them.
inline const Anzahlen beispielAnzahlen = Beispiel().noten;
#endif

#if __has_include("letzteeingaben.h") && __has_include("abgabe.h") // tests of the form's values
#include "letzteeingaben.h"

// The count entries of grades 1 to 6.
inline constexpr std::array<Feld, notenzahl> notenfelder{Feld::note1, Feld::note2, Feld::note3,
                                                         Feld::note4, Feld::note5, Feld::note6};

// Types the six counts into their entries.
inline void setzeNoten(Rohwerte &r, const std::array<QString, notenzahl> &noten)
{
    for (std::size_t i = 0; i < notenzahl; ++i)
        r[notenfelder[i]] = noten[i];
}

// The worked example's fields as the teacher typed them.
inline Rohwerte beispielRohwerte(const Beispiel &b = {})
{
    Rohwerte r;
    for (std::size_t i = 0; i < notenzahl; ++i)
        r[notenfelder[i]] = QString::number(b.noten[i]);
    r[Feld::lk] = b.lk;
    r[Feld::stufe] = b.stufe;
    r[Feld::kurs] = b.kurs;
    r[Feld::anzahl] = QString::number(b.anzahl);
    r[Feld::fehlend] = QString::number(b.fehlend);
    r[Feld::datum] = b.datum;
    r[Feld::datumFormular] = b.datumFormular;
    r.fach = b.fach;
    r[Feld::logo] = b.logo;
    r.slider = qRound(b.size * 100);
    r.intkv = b.fnr;
    return r;
}
#endif

#if __has_include("formularlayout.h") && __has_include("abgabe.h") // tests of the export
// The worked example's grade class, which the chart hands to the form with the submission.
inline const QString beispielNotenklasse = QStringLiteral("III");
#endif

#ifdef QT_GUI_LIB // tests of pictures
#include <QColor>

// Equal up to what a PNG's or the screen's colour handling may change.
inline bool nahe(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8
            && qAbs(a.blue() - b.blue()) < 8;
}
#endif

#ifdef QT_WIDGETS_LIB // tests of windows
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

// The message box the program shows, if one is open.
inline QMessageBox *offeneMeldung()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Clicks the button; gives the text of the message box this opened, closed again, if any.
inline QString meldungNachKlick(QAbstractButton *knopf)
{
    knopf->click();
    QMessageBox *box = offeneMeldung();
    const QString text = box ? box->text() : QString();
    if (box)
        box->close();
    return text;
}

// The chart windows on the screen.
inline QList<QWidget *> offeneDiagramme()
{
    QList<QWidget *> liste;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Notenspiegel"))
            liste << w;
    }
    return liste;
}

// Runs druck (a press of "Anzeige") and gives how many chart windows it opened. An opened chart
// runs its event loop inside the press; blick runs in there, then every window is closed, so
// that the press returns.
inline qsizetype diagrammeWaehrend(const std::function<void()> &druck,
                                   const std::function<void()> &blick = {})
{
    qsizetype anzahl = 0;
    QTimer waechter;
    QObject::connect(&waechter, &QTimer::timeout, &waechter, [&] {
        const QList<QWidget *> diagramme = offeneDiagramme();
        if (diagramme.isEmpty())
            return;
        waechter.stop();
        anzahl = diagramme.size();
        if (blick)
            blick();
        QApplication::closeAllWindows();
    });
    waechter.start(10);
    druck();
    return anzahl;
}
#endif

#if defined(QT_WIDGETS_LIB) && __has_include("klausur.h") // tests of the form
#include "klausur.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

// Chooses a subject from the form's menu by its text; false when the menu has no such entry.
[[nodiscard]] inline bool waehleFach(Klausur &k, const QString &fach)
{
    for (QAction *eintrag : k.wF->menu()->actions()) {
        if (eintrag->text() == fach) {
            eintrag->trigger();
            return true;
        }
    }
    return false;
}

// Types the example into the form as a teacher would; false when its subject is not in the menu.
[[nodiscard]] inline bool fuelleFormular(Klausur &k, const Beispiel &b = {})
{
    const std::array<QLineEdit *, 6> noten{k.e1, k.e2, k.e3, k.e4, k.e5, k.e6};
    for (int i = 0; i < 6; ++i)
        noten[i]->setText(QString::number(b.noten[i]));
    const QList<std::pair<QLineEdit *, QString>> texte{
        {k.eLK, b.lk}, {k.eStufe, b.stufe}, {k.eKurs, b.kurs},
        {k.eAnzahl, QString::number(b.anzahl)}, {k.eFehlend, QString::number(b.fehlend)},
        {k.eD, b.datum}, {k.eDFormular, b.datumFormular}, {k.eLogo, b.logo}};
    for (const auto &[feld, text] : texte)
        feld->setText(text);
    (b.fnr == 1 ? k.rb2 : k.rb1)->click();
    k.slider->setValue(qRound(b.size * 100));
    return waehleFach(k, b.fach);
}

// The focusable widgets in the order Tab visits them.
inline QList<QWidget *> erwarteteTabFolge(const Klausur &k)
{
    return {k.eD, k.eDFormular, k.e1, k.e2, k.e3, k.e4, k.e5, k.e6, k.eLK, k.eLogo,
            k.slider, k.rb1, k.rb2, k.eStufe, k.eKurs, k.eAnzahl, k.eFehlend, k.button};
}
#endif

#if defined(QT_WIDGETS_LIB) && __has_include("notenspiegel.h") // tests of the chart
#include "notenspiegel.h"

#include <memory>

// The example's chart, built as a submission builds it and not yet shown.
inline std::unique_ptr<Notenspiegel> alsNotenspiegel(const Beispiel &b = {})
{
    const auto &n = b.noten;
    return std::make_unique<Notenspiegel>(n[0], n[1], n[2], n[3], n[4], n[5], b.lk, b.stufe,
                                          b.kurs, b.anzahl, b.fehlend, b.fach, b.datum,
                                          b.datumFormular, b.fnr, b.size);
}
#endif
