#include "vorwaermen.h"

#include "letzteeingaben.h"
#include "notenspiegel.h"
#include "pruefung.h"

#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace {

// Long enough after the form's first paint for the window system to settle; far shorter
// than a teacher takes to reach the button.
constexpr int leerlaufMs = 150;

} // namespace

Vorwaermer::Vorwaermer(QWidget *formular, std::function<Rohwerte()> eintraege)
    : QObject(formular), eintraege(std::move(eintraege))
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
    // The window's own format on a 24-bit screen, so the same glyph caches fill up.
    QImage bild(chart.fenster->size(), QImage::Format_RGB32);
    chart.fenster->render(&bild);
    erledigt = true;
}
