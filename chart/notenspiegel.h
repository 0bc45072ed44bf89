// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "abgabe.h"
#include "leinwand.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QWidget;
struct Balkendiagramm;
struct Torte;

// One exam's chart: keeps the values, draws heading, pie and bars into its own window,
// and saves the picture and the filled-in form on request.
class Notenspiegel
{
public:
    // A submission of these values, the scale in whole per cent as the form's slider has it.
    Notenspiegel(qint64 e, qint64 z, qint64 d, qint64 v, qint64 f, qint64 s,
                 const QString &lk, const QString &stufe, const QString &kurs,
                 qint64 anzahl, qint64 fehlend, const QString &fach, const QString &datum,
                 const QString &datumFormular, int fnr = 0, double size = 1);
    // The chart of a submission; its logo comes with starteGUI.
    explicit Notenspiegel(const Abgabe &abgabe);
    ~Notenspiegel();

    Notenspiegel(const Notenspiegel &) = delete;
    Notenspiegel &operator=(const Notenspiegel &) = delete;

    void safe_as_picture_and_pdf();
    // The picture the save writes, on the clipboard for a letter or an e-mail.
    void kopiereBild();
    // Writes the working folder's template as the test page with the 15 text points, and opens it.
    void zeigeProbeseite();
    // A filled slice of the circle in `quadrat`, angles in degrees counter-clockwise from 3 o'clock.
    void winkel(const QRectF &quadrat, double startgrad, double winkelgrad, const char *farbe);
    // Places the logo, shows the window and serves every window until none is left.
    void starteGUI(const QString &bild);
    // The logo step of starteGUI alone: a name ending in ".gif" that loads is drawn at (35, 35).
    bool zeigeLogo(const QString &bild);

    // The exam as it was submitted; the names below are its values as the chart calls them.
    const Abgabe klausur;
    const qint64 &einsen = klausur.noten[0];
    const qint64 &zweien = klausur.noten[1];
    const qint64 &dreien = klausur.noten[2];
    const qint64 &vieren = klausur.noten[3];
    const qint64 &fuenfen = klausur.noten[4];
    const qint64 &sechsen = klausur.noten[5];
    const int &fnr = klausur.intkv;
    const QString &lk = klausur.lk;
    const QString &stufe = klausur.stufe;
    const QString &kurs = klausur.kurs;
    const qint64 &anzahl = klausur.anzahl;
    const qint64 &fehlend = klausur.fehlend;
    const QString &fach = klausur.fach;
    const QString &datum = klausur.datum;
    const QString &datumFormular = klausur.datumFormular;
    double durchschnitt = 0;
    QString durchschnittg;
    QString ueberschr;

    QPointer<QWidget> fenster;
    QPointer<QPushButton> button;
    // "Noten 5 und 6: …" left of the button; none where the counts sum to 0 or less.
    QPointer<QWidget> zeileFuenfenUndSechsen;
    // The context menu's entries; the last two once a save has written what they open.
    QPointer<QAction> bildKopieren;
    QPointer<QAction> pdfOeffnen;
    QPointer<QAction> ordnerOeffnen;
    // Tells a screen reader where a save put the files; no pixels, no focus.
    QPointer<QWidget> speicherAnsage;
    std::unique_ptr<Leinwand> c;

private:
    void zeichneTorte(const Torte &torte, int schriftgroesse, const char *kontrast);
    void zeichneBalken(const Balkendiagramm &diagramm, int schriftgroesse, const char *kontrast);
    void zeigeFehler(const QString &meldung);
    QWidget *erzeugeFuenfenUndSechsen();
    void erzeugeKontextmenue(QMenu *menue);
    // With the system's program for the file or folder; `was` names it in a message.
    void oeffne(const QString &pfad, const QString &was);
    void oeffnePdf();
    void oeffneOrdner();

    // Where the last save wrote, as absolute paths.
    QString gespeicherterOrdner;
    QString gespeichertesPdf;
};
