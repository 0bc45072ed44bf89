// SPDX-License-Identifier: GPL-3.0-or-later
#include "zugang.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QRadioButton>

namespace {

const char *const meldungszeileName = "Meldungszeile";
const char *const ansageName = "Ansage";
const char *const ansageText = "ansagetext";

QString ohneKuerzel(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Qt reports a radio button whose exclusivity its owner keeps as a check box; this one says
// radio button, with its checked state, and presses the button for the reader's actions.
class Radioknopfzugang : public QAccessibleWidget
{
public:
    explicit Radioknopfzugang(QAbstractButton *knopf)
        : QAccessibleWidget(knopf, QAccessible::RadioButton)
    {
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return ohneKuerzel(knopf()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = knopf()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return {pressAction(), toggleAction()};
    }

    void doAction(const QString &aktion) override
    {
        if ((aktion == pressAction() || aktion == toggleAction()) && knopf()->isEnabled())
            knopf()->click();
    }

    QStringList keyBindingsForAction(const QString &) const override
    {
        return {};
    }

private:
    QAbstractButton *knopf() const { return static_cast<QAbstractButton *>(widget()); }
};

// The message line: its text is its name, and its role lets readers announce it when shown.
class Meldungszugang : public QAccessibleWidget
{
public:
    explicit Meldungszugang(QLabel *zeile) : QAccessibleWidget(zeile, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// The announcer: a notification whose name is the text last announced.
class Ansagezugang : public QAccessibleWidget
{
public:
    explicit Ansagezugang(QWidget *ansage) : QAccessibleWidget(ansage, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->property(ansageText).toString();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *zugangsfabrik(const QString &klasse, QObject *objekt)
{
    if (objekt->objectName() == QLatin1String(ansageName) && objekt->isWidgetType())
        return new Ansagezugang(static_cast<QWidget *>(objekt));
    if (klasse == QLatin1String("QRadioButton"))
        return new Radioknopfzugang(static_cast<QRadioButton *>(objekt));
    if (klasse == QLatin1String("QLabel") && objekt->objectName() == QLatin1String(meldungszeileName))
        return new Meldungszugang(static_cast<QLabel *>(objekt));
    return nullptr;
}

} // namespace

void installiereZugang()
{
    static const bool installiert = [] {
        QAccessible::installFactory(zugangsfabrik);
        return true;
    }();
    Q_UNUSED(installiert);
}

void alsMeldungszeile(QWidget *zeile)
{
    zeile->setObjectName(QLatin1String(meldungszeileName));
}

QWidget *neueAnsage(QWidget *fenster)
{
    auto *ansage = new QWidget(fenster);
    ansage->setObjectName(QLatin1String(ansageName));
    ansage->setFixedSize(0, 0);
    ansage->setFocusPolicy(Qt::NoFocus);
    return ansage;
}

void sageAn(QWidget *ansage, const QString &text)
{
    ansage->setProperty(ansageText, text);
    kuendigeAn(ansage);
}

void kuendigeAn(QWidget *zeile)
{
    // Qt 6.4 has no announcement event for AT-SPI and drops Alert there; a notification that
    // reports itself shown again is what a screen reader presents as news. The name change
    // keeps readers that watch the text up to date; Alert serves the other platforms.
    QAccessibleEvent name(zeile, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent zeigen(zeile, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&zeigen);
    QAccessibleEvent alarm(zeile, QAccessible::Alert);
    QAccessible::updateAccessibility(&alarm);
}
