// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "leinwand.h"
#include "masse.h"

#include <QPointer>
#include <QString>

#include <memory>

class QPushButton;
class QWidget;

// One exam's chart: keeps the values, draws heading, pie and bars into its own window,
// and saves the picture and the filled-in form on request.
class Notenspiegel
{
public:
    Notenspiegel(qint64 e, qint64 z, qint64 d, qint64 v, qint64 f, qint64 s,
                 const QString &lk, const QString &stufe, const QString &kurs,
                 qint64 anzahl, qint64 fehlend, const QString &fach, const QString &datum,
                 const QString &datumFormular, int fnr = 0, double size = 1);
    ~Notenspiegel();

    Notenspiegel(const Notenspiegel &) = delete;
    Notenspiegel &operator=(const Notenspiegel &) = delete;

    void safe_as_picture_and_pdf();
    void winkel(double x, double y, double radius, double startgrad, double winkelgrad,
                const char *farbe);
    // Places the logo, shows the window and serves every window until none is left.
    void starteGUI(const QString &bild);
    // The logo step of starteGUI alone: a name ending in ".gif" that loads is drawn at (35, 35).
    bool zeigeLogo(const QString &bild);

    qint64 einsen;
    qint64 zweien;
    qint64 dreien;
    qint64 vieren;
    qint64 fuenfen;
    qint64 sechsen;
    int fnr;
    QString lk;
    QString stufe;
    QString kurs;
    qint64 anzahl;
    qint64 fehlend;
    QString fach;
    QString datum;
    QString datumFormular;
    double durchschnitt = 0;
    QString durchschnittg;
    QString ueberschr;

    QPointer<QWidget> fenster;
    QPointer<QPushButton> button;
    std::unique_ptr<Leinwand> c;

private:
    Anzahlen anzahlen() const;
    void zeichneTorte(const Masse &masse, const char *kontrast);
    void zeichneBalken(const Masse &masse, const char *kontrast);
    void zeigeFehler(const QString &meldung);
};
