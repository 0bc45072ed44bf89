// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularfelder.h"

QString feldname(QStringView beschriftung)
{
    return (beschriftung.endsWith(u':') ? beschriftung.chopped(1) : beschriftung).toString();
}

QString &text(Rohwerte &roh, Feld feld)
{
    switch (feld) {
    case Feld::datum: return roh.datum;
    case Feld::datumFormular: return roh.datumFormular;
    case Feld::note1: return roh.noten[0];
    case Feld::note2: return roh.noten[1];
    case Feld::note3: return roh.noten[2];
    case Feld::note4: return roh.noten[3];
    case Feld::note5: return roh.noten[4];
    case Feld::note6: return roh.noten[5];
    case Feld::lk: return roh.lk;
    case Feld::logo: return roh.logo;
    case Feld::stufe: return roh.stufe;
    case Feld::kurs: return roh.kurs;
    case Feld::anzahl: return roh.anzahl;
    case Feld::fehlend: return roh.fehlend;
    }
    Q_UNREACHABLE();
}

const QString &text(const Rohwerte &roh, Feld feld)
{
    return text(const_cast<Rohwerte &>(roh), feld);
}
