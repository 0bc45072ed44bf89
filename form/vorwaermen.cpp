// SPDX-License-Identifier: GPL-3.0-or-later
#include "vorwaermen.h"

#include "letzteeingaben.h"
#include "notenspiegel.h"
#include "pruefung.h"

#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace {

// Long enough after the form's first paint for the window system to settle; far shorter
// than a teacher takes to reach the button.
constexpr int leerlaufMs = 150;
constexpr int streifenHoehe = 16;

} // namespace

Vorwaermer::Vorwaermer(QWidget *formular, std::function<Rohwerte()> eintraege)
    : QObject(formular), formular(formular), eintraege(std::move(eintraege))
{
    formular->installEventFilter(this);
}

bool Vorwaermer::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::Paint && !geplant) {
        geplant = true;
        objekt->removeEventFilter(this);
        QTimer::singleShot(leerlaufMs, this, [this] { waermeVor(); });
    }
    return false;
}

void Vorwaermer::waermeVor()
{
    // The chart the form would show now, or the worked example at the form's scale and
    // background when the entries don't pass the checks yet.
    const Rohwerte roh = eintraege();
    Abgabe a;
    if (const Pruefung pruefung = pruefeEingaben(roh); pruefung.abgabe) {
        a = *pruefung.abgabe;
    } else {
        a.noten = {2, 5, 8, 6, 3, 1};
        a.lk = QStringLiteral("KRÜ");
        a.stufe = QStringLiteral("10");
        a.kurs = QStringLiteral("b");
        a.anzahl = 27;
        a.fehlend = 2;
        a.fach = QStringLiteral("Mathematik");
        a.datum = a.datumFormular = QStringLiteral("12.03.2024");
        a.logo = roh.logo;
        a.slider = roh.slider;
        a.intkv = roh.intkv;
    }
    Notenspiegel chart(a.noten[0], a.noten[1], a.noten[2], a.noten[3], a.noten[4], a.noten[5], a.lk,
                       a.stufe, a.kurs, a.anzahl, a.fehlend, a.fach, a.datum, a.datumFormular, a.intkv,
                       a.size());
    // Only a plain file: a pipe or a device under that name must not hold up the form.
    if (QFileInfo(a.logo).isFile())
        chart.zeigeLogo(a.logo);
    // In strips small enough for the heap, so the warm-up adds no window's worth of memory;
    // in the window's own format and at the screen's pixel ratio, so the same font engines
    // and glyph caches fill up that the chart window's paint uses.
    const QSize groesse = chart.fenster->size();
    const qreal verhaeltnis = formular->devicePixelRatioF();
    QImage streifen((QSizeF(groesse.width(), streifenHoehe) * verhaeltnis).toSize(), QImage::Format_RGB32);
    streifen.setDevicePixelRatio(verhaeltnis);
    for (int y = 0; y < groesse.height(); y += streifenHoehe)
        chart.fenster->render(&streifen, QPoint(), QRegion(0, y, groesse.width(), streifenHoehe));
    erledigt = true;
}
