// SPDX-License-Identifier: GPL-3.0-or-later
#include "ansage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

const char *const ansageName = "Ansage";
const char *const ansageText = "ansagetext";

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

QAccessibleInterface *ansagefabrik(const QString &, QObject *objekt)
{
    if (objekt->objectName() == QLatin1String(ansageName) && objekt->isWidgetType())
        return new Ansagezugang(static_cast<QWidget *>(objekt));
    return nullptr;
}

// Waits for the first activation of the announcer's window, says its text once, and goes.
class BeimOeffnen : public QObject
{
public:
    BeimOeffnen(QWidget *ansage, const QString &text) : QObject(ansage), ansage(ansage), text(text)
    {
        ansage->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            objekt->removeEventFilter(this);
            // After the activation's own events, which name the window and the focused field.
            QMetaObject::invokeMethod(this, [this] {
                if (ansage)
                    sageAn(ansage, text);
                deleteLater();
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(objekt, event);
    }

private:
    QPointer<QWidget> ansage;
    QString text;
};

} // namespace

QWidget *neueAnsage(QWidget *fenster)
{
    static const bool installiert = [] {
        QAccessible::installFactory(ansagefabrik);
        return true;
    }();
    Q_UNUSED(installiert);
    auto *ansage = new QWidget(fenster);
    ansage->setObjectName(QLatin1String(ansageName));
    ansage->setFixedSize(0, 0);
    ansage->setFocusPolicy(Qt::NoFocus);
    // Never shown with its window: a reader would present the empty notification as it appears.
    ansage->hide();
    return ansage;
}

void sageAn(QWidget *ansage, const QString &text)
{
    ansage->setProperty(ansageText, text);
    kuendigeAn(ansage);
}

void sageAnBeimOeffnen(QWidget *ansage, const QString &text)
{
    if (ansage->window()->isActiveWindow())
        sageAn(ansage, text);
    else
        new BeimOeffnen(ansage, text);
}

void kuendigeAn(QWidget *meldung)
{
    // A notification that reports itself shown again is what a screen reader presents as news.
    // The name change keeps readers that watch the text up to date; Alert serves the other
    // platforms. QAccessibleAnnouncementEvent, which the AT-SPI bridge passes on, came with
    // Qt 6.8; the bridge ignores Alert in 6.8 as well. No bug report found for either.
    QAccessibleEvent name(meldung, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent zeigen(meldung, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&zeigen);
    QAccessibleEvent alarm(meldung, QAccessible::Alert);
    QAccessible::updateAccessibility(&alarm);
}
