// SPDX-License-Identifier: GPL-3.0-or-later
#include "tastatur.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

namespace {

// QMenu only jumps to "&" mnemonics; these entries have none, so typing would do nothing.
class Buchstabensprung : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning false leaves a key to QMenu, so arrows, Enter and Escape keep working; returning
    // true consumes it.
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // The cast holds because the filter is installed on a QMenu only.
        auto *menu = static_cast<QMenu *>(objekt);
        const auto *taste = static_cast<QKeyEvent *>(event);
        const QString text = taste->text();
        if (text.size() != 1 || !text.at(0).isPrint() || text.at(0).isSpace()
            || (taste->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
            return false;
        const QList<QAction *> eintraege = menu->actions();
        // With no active entry this is -1, so the search starts at entry 0.
        const qsizetype jetzt = eintraege.indexOf(menu->activeAction());
        // With five entries and 3 active, the order is 4, 0, 1, 2, 3: repeating a letter cycles
        // through its matches.
        for (qsizetype schritt = 1; schritt <= eintraege.size(); ++schritt) {
            QAction *eintrag = eintraege.at((jetzt + schritt) % eintraege.size());
            if (eintrag->isEnabled() && !eintrag->isSeparator()
                && eintrag->text().startsWith(text, Qt::CaseInsensitive)) {
                menu->setActiveAction(eintrag);
                break;
            }
        }
        return true;
    }
};

} // namespace

void oeffneMenueMitTastatur(QPushButton *knopf)
{
    QMenu *menu = knopf->menu();
    if (!menu || menu->isVisible() || menu->actions().isEmpty())
        return;
    // popup returns at once, unlike exec, so the highlight can be set on the open menu.
    menu->popup(knopf->mapToGlobal(QPoint(0, knopf->height())));
    menu->setActiveAction(menu->actions().constFirst());
}

void springeMitAnfangsbuchstaben(QMenu *menu)
{
    // The menu is the filter's parent and deletes it.
    menu->installEventFilter(new Buchstabensprung(menu));
}
