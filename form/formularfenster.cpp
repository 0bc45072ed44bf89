// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularfenster.h"

#include "ansage.h"
#include "bildschirm.h"
#include "formularhoehe.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// Three rows of fields stay in view on the lowest screen.
constexpr int wenigstensSichtbar = 120;

} // namespace

Formularfenster::Formularfenster() : rolle(new QScrollArea(this)), felderWidget(new QWidget)
{
    // Out of the Tab chain: Tab walks the fields, and the area follows the focus.
    rolle->setFocusPolicy(Qt::NoFocus);
    rolle->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolle->setWidgetResizable(true);
    rolle->setWidget(felderWidget);
    untenWidget = new QWidget(this);
    // The field that gets the focus comes into view, however it got it: Tab round from
    // "Anzeige", Shift+Tab, a click on a label, a screen reader.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *jetzt) {
        if (jetzt && felderWidget->isAncestorOf(jetzt))
            rolle->ensureWidgetVisible(jetzt);
    });

    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    aussen->setSizeConstraint(QLayout::SetFixedSize);
    aussen->addWidget(rolle);
    aussen->addWidget(untenWidget);
}

void Formularfenster::setzeUnten(QWidget *button, QLabel *meldungszeile)
{
    knopf = button;
    meldung = meldungszeile;
    // The fields' row spacing above the button, and the form's margins around both.
    auto *unten = new QVBoxLayout(untenWidget);
    unten->setContentsMargins(10, 10, 10, 5);
    unten->setSpacing(10);
    unten->addWidget(button, 0, Qt::AlignCenter);
    unten->addWidget(meldung, 0, Qt::AlignCenter);
    leereMeldungHoehe = meldung->sizeHint().height();
    for (QAbstractSlider *regler : felderWidget->findChildren<QAbstractSlider *>())
        regler->installEventFilter(this);
    meldung->setWordWrap(true);
    meldung->setAlignment(Qt::AlignCenter);
    passeAnBildschirmAn();
}

void Formularfenster::passeAn()
{
    if (!meldung || !layout())
        return;
    const QSize felder = felderWidget->sizeHint();
    const QMargins m = rahmen();
    const int platz = freieFlaeche(this).height() - m.top() - m.bottom();
    const int balken = rolle->verticalScrollBar()->sizeHint().width();
    const int festUnten = 10 + 5 + 10 + knopf->sizeHint().height();
    const auto meldungHoehe = [&](int breite) {
        return meldung->text().isEmpty() ? leereMeldungHoehe : meldung->heightForWidth(breite);
    };
    // Decided with room for a message of two lines, so that a failed check that wraps doesn't
    // add a scroll bar and widen the window.
    if (!rollt) {
        const int zweiZeilen = 2 * meldung->fontMetrics().lineSpacing();
        rollt = teileFormular(felder.height(), festUnten + std::max(meldungHoehe(felder.width() - 20), zweiZeilen),
                              platz, wenigstensSichtbar).rollen;
    }
    // The message wraps at the window's width, with or without the scroll bar's room.
    const auto teile = [&] {
        const int breite = felder.width() + (rollt ? balken : 0);
        meldung->setFixedSize(breite - 20, meldungHoehe(breite - 20));
        return teileFormular(felder.height(), festUnten + meldung->height(), platz, wenigstensSichtbar);
    };
    Formularteilung teilung = teile();
    // A message longer than two lines on a screen that only just held the form: the fields scroll
    // after all, and the window widens once by the scroll bar.
    if (teilung.rollen && !rollt) {
        rollt = true;
        teilung = teile();
    }
    rolle->setVerticalScrollBarPolicy(rollt ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    rolle->setFixedSize(felder.width() + (rollt ? balken : 0), rollt ? teilung.felder : felder.height());
    layout()->activate();
}

void Formularfenster::passeAnBildschirmAn()
{
    rollt = false;
    passeAn();
    bleibeImFreien();
}

void Formularfenster::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    passeAnBildschirmAn();
    // A message that stood before the window existed (the last inputs unreadable) reached no
    // screen reader: it is said again once the window is there.
    if (!gezeigt) {
        gezeigt = true;
        QMetaObject::invokeMethod(this, [this] {
            if (meldung && !meldung->text().isEmpty())
                kuendigeAn(meldung);
        }, Qt::QueuedConnection);
    }
}

// On X the frame is known once the window manager has framed the window and told Qt the new
// place, which arrives as a move.
void Formularfenster::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!rahmenBekannt && !rahmen().isNull()) {
        rahmenBekannt = true;
        passeAnBildschirmAn();
    }
}

// The wheel that scrolls the fields passes over the scale's slider without moving it; the
// slider turns with the wheel only once it has the focus.
bool Formularfenster::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::Wheel && rollt && qobject_cast<QAbstractSlider *>(objekt)
        && !static_cast<QWidget *>(objekt)->hasFocus()) {
        QCoreApplication::sendEvent(rolle->viewport(), event);
        return true;
    }
    return QWidget::eventFilter(objekt, event);
}

QMargins Formularfenster::rahmen() const
{
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

// A window manager that placed the form partly below the task bar: moved up into the free area.
// Wayland's compositor places windows itself.
void Formularfenster::bleibeImFreien()
{
    if (!isVisible() || !rahmenBekannt || istWayland())
        return;
    const QRect frei = freieFlaeche(this);
    const QRect aussen = frameGeometry();
    if (frei.contains(aussen))
        return;
    const int x = std::clamp(aussen.left(), frei.left(), std::max(frei.left(), frei.right() + 1 - aussen.width()));
    const int y = std::clamp(aussen.top(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - aussen.height()));
    move(x, y);
}
