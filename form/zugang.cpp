// SPDX-License-Identifier: GPL-3.0-or-later
#include "zugang.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

const char *const meldungszeileName = "Meldungszeile";

QString ohneKuerzel(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Qt reports a radio button whose exclusivity its owner keeps as a check box; this one says
// radio button, with its checked state, and presses the button for the reader's actions.
// QAccessibleButton::role() makes every checkable button without autoExclusive a CheckBox;
// no bug report found, still so in Qt 6.4.2.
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

// Where the text's pieces of one kind begin and end, from 0 to its length.
QList<int> grenzen(const QString &text, QAccessible::TextBoundaryType grenze)
{
    QList<int> liste{0};
    if (grenze == QAccessible::LineBoundary || grenze == QAccessible::ParagraphBoundary) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QChar::LineFeed && i + 1 < text.size())
                liste << int(i + 1);
        }
    } else if (grenze != QAccessible::NoBoundary) {
        const auto art = grenze == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
                : grenze == QAccessible::WordBoundary        ? QTextBoundaryFinder::Word
                                                             : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(art, text);
        // toNextBoundary() gives -1 once at the end, where Qt's own loop waits for more.
        for (qsizetype p = finder.toNextBoundary(); p > 0 && p < text.size(); p = finder.toNextBoundary()) {
            if (art == QTextBoundaryFinder::Grapheme
                || (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)))
                liste << int(p);
        }
    }
    liste << int(text.size());
    return liste;
}

// An entry's text for screen readers: its value, its caret and selection, its pieces, and
// editing through the reader.
class Eingabezugang : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface
{
public:
    explicit Eingabezugang(QLineEdit *eingabe) : QAccessibleWidget(eingabe, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (art == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return eingabe()->echoMode() == QLineEdit::Normal ? eingabe()->text() : QString();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && !eingabe()->isReadOnly())
            eingabe()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !eingabe()->isReadOnly();
        s.readOnly = eingabe()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = eingabe()->echoMode() != QLineEdit::Normal;
        return s;
    }

    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }

    // One run over the whole text: the entry has no attributes that change within it.
    QString attributes(int offset, int *anfang, int *ende) const override
    {
        Q_UNUSED(offset);
        *anfang = 0;
        *ende = characterCount();
        return {};
    }

    int cursorPosition() const override { return eingabe()->cursorPosition(); }

    QRect characterRect(int offset) const override
    {
        const QString zeichen = text(offset, offset + 1);
        if (zeichen.isEmpty())
            return {};
        // As QLineEdit lays out a text that fits: from its contents' left edge and margins.
        const QFontMetrics metrik(eingabe()->font());
        const QRect innen = eingabe()->contentsRect().marginsRemoved(eingabe()->textMargins());
        const int x = innen.left() + 2 + metrik.horizontalAdvance(eingabe()->text().left(offset));
        const int y = innen.top() + (innen.height() - metrik.height()) / 2;
        return {eingabe()->mapToGlobal(QPoint(x, y)), QSize(metrik.horizontalAdvance(zeichen), metrik.height())};
    }

    int selectionCount() const override { return eingabe()->hasSelectedText() ? 1 : 0; }

    int offsetAtPoint(const QPoint &punkt) const override
    {
        return eingabe()->cursorPositionAt(eingabe()->mapFromGlobal(punkt));
    }

    void selection(int nummer, int *anfang, int *ende) const override
    {
        *anfang = *ende = 0;
        if (nummer != 0 || !eingabe()->hasSelectedText())
            return;
        *anfang = eingabe()->selectionStart();
        *ende = eingabe()->selectionEnd();
    }

    QString text(int anfang, int ende) const override
    {
        const QString t = eingabe()->echoMode() == QLineEdit::Normal ? eingabe()->text() : QString();
        anfang = std::clamp(anfang, 0, int(t.size()));
        ende = ende < 0 ? int(t.size()) : std::clamp(ende, anfang, int(t.size()));
        return t.mid(anfang, ende - anfang);
    }

    int characterCount() const override { return int(eingabe()->text().size()); }

    void removeSelection(int nummer) override
    {
        if (nummer == 0)
            eingabe()->deselect();
    }

    void setCursorPosition(int position) override { eingabe()->setCursorPosition(position); }

    void setSelection(int nummer, int anfang, int ende) override
    {
        if (nummer == 0)
            eingabe()->setSelection(anfang, ende - anfang);
    }

    void scrollToSubstring(int anfang, int ende) override
    {
        eingabe()->setCursorPosition(ende);
        eingabe()->setCursorPosition(anfang);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType grenze, int *anfang, int *ende) const override
    {
        return stueck(offset, grenze, -1, anfang, ende);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType grenze, int *anfang, int *ende) const override
    {
        return stueck(offset, grenze, 1, anfang, ende);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType grenze, int *anfang, int *ende) const override
    {
        return stueck(offset, grenze, 0, anfang, ende);
    }

    void deleteText(int anfang, int ende) override { replaceText(anfang, ende, QString()); }

    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

    void replaceText(int anfang, int ende, const QString &text) override
    {
        if (eingabe()->isReadOnly())
            return;
        const QString alt = eingabe()->text();
        anfang = std::clamp(anfang, 0, int(alt.size()));
        ende = std::clamp(ende, anfang, int(alt.size()));
        eingabe()->setText(alt.left(anfang) + text + alt.mid(ende));
        eingabe()->setCursorPosition(anfang + int(text.size()));
    }

private:
    QLineEdit *eingabe() const { return static_cast<QLineEdit *>(widget()); }

    QString stueck(int offset, QAccessible::TextBoundaryType grenze, int richtung, int *anfang, int *ende) const
    {
        // -2 is the caret by the convention of Qt's text interface.
        const Textstueck s = textstueck(text(0, -1), offset == -2 ? cursorPosition() : offset, grenze, richtung);
        *anfang = s.anfang;
        *ende = s.ende;
        return s.text;
    }
};

QAccessibleInterface *zugangsfabrik(const QString &klasse, QObject *objekt)
{
    if (klasse == QLatin1String("QLineEdit"))
        return new Eingabezugang(static_cast<QLineEdit *>(objekt));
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

Textstueck textstueck(const QString &text, int offset, QAccessible::TextBoundaryType grenze, int richtung)
{
    const int laenge = int(text.size());
    offset = offset == -1 ? laenge : std::clamp(offset, 0, laenge);
    const QList<int> g = grenzen(text, grenze);
    // The piece that holds the character at position p (0 <= p < laenge).
    const auto stueckBei = [&](int p) {
        const auto naechste = std::upper_bound(g.begin(), g.end(), p);
        return Textstueck{text.mid(*(naechste - 1), *naechste - *(naechste - 1)), *(naechste - 1), *naechste};
    };
    const Textstueck nichts{QString(), offset, offset};
    if (laenge == 0)
        return nichts;
    // At the end stands no character, but the last word, sentence or line ends there.
    const bool amEnde = offset == laenge;
    if (amEnde && grenze == QAccessible::CharBoundary) {
        if (richtung < 0)
            return stueckBei(laenge - 1);
        return nichts;
    }
    const Textstueck hier = stueckBei(amEnde ? laenge - 1 : offset);
    if (richtung == 0)
        return hier;
    if (richtung < 0)
        return hier.anfang == 0 ? Textstueck{QString(), 0, 0} : stueckBei(hier.anfang - 1);
    return hier.ende >= laenge ? Textstueck{QString(), laenge, laenge} : stueckBei(hier.ende);
}
