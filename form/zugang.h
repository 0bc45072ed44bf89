// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// What a screen reader needs beyond Qt's defaults: radio buttons that keep themselves exclusive
// are still radio buttons, the form's message line is announced when its text changes, and the
// entries answer every question about their text. Qt 6.4's own answers for entries spin forever
// on a word or sentence at the text's end, and report each character as a run of attributes of
// its own, from which Orca leaves out the last character.
// Qt's faults here: QAccessibleTextInterface loops on toNextBoundary() < length, which -1 at the
// end never leaves, and QAccessibleLineEdit::attributes() gives an empty run at each offset. No
// bug report found for either; both still so in Qt 6.4.2.

// Installs the accessibility interfaces below; call once the application exists, before the
// widgets are first asked for theirs. Later calls do nothing.
void installiereZugang();

// Marks a label as the line whose new texts are announced (role Notification).
void alsMeldungszeile(QWidget *zeile);

// A piece of a text as a screen reader asks for it: the character, word, sentence or line at
// `offset` (richtung 0), the one before it (-1) or after it (1). An offset of -1 stands for the
// text's end. Nothing found gives an empty text at the offset.
struct Textstueck
{
    QString text;
    int anfang = 0;
    int ende = 0;
};
Textstueck textstueck(const QString &text, int offset, QAccessible::TextBoundaryType grenze, int richtung);
