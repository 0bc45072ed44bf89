// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateinamen.h"

#include <QList>
#include <QStringList>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace {

// Where a character breaks the name or a line, or changes the reading direction, and so
// can make "…gnp.exe" show for a picture.
bool unsichtbaresZeichen(char32_t zeichen)
{
    switch (QChar::category(zeichen)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Cut between two characters as the reader sees them (an accent stays on its letter),
// so that the name with its ending has at most maxDateinameBytes bytes.
QString gekuerzt(const QString &name, qsizetype endungLaenge)
{
    if (name.toUtf8().size() <= maxDateinameBytes)
        return name;
    const QString endung = name.right(endungLaenge);
    const QString stamm = name.left(name.size() - endungLaenge);
    const qsizetype platz = maxDateinameBytes - endung.toUtf8().size();
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, stamm);
    qsizetype bytes = 0;
    qsizetype ende = 0;
    for (qsizetype grenze = grenzen.toNextBoundary(); grenze > 0; grenze = grenzen.toNextBoundary()) {
        // Qt 6.4 reports boundaries inside a surrogate pair after some scripts' letters (an
        // emoji after Tamil, Devanagari, Thai...); no bug report found, still so in Qt 6.4.2.
        if (grenze < stamm.size() && stamm.at(grenze).isLowSurrogate() && stamm.at(grenze - 1).isHighSurrogate())
            continue;
        bytes += QStringView(stamm).mid(ende, grenze - ende).toUtf8().size();
        if (bytes > platz)
            break;
        ende = grenze;
    }
    // A stem cut to nothing would leave the ending alone, a hidden ".png".
    return ende > 0 ? stamm.left(ende) + endung : u'_' + endung;
}

// The device names Windows reserves in every folder, whatever follows their first dot and
// in any case: "CON.png" would be the console, "nul.pdf" nothing at all. The superscript
// digits count as digits there.
bool geraetename(QStringView stamm)
{
    static const QStringList namen{u"CON"_s, u"PRN"_s, u"AUX"_s, u"NUL"_s};
    for (const QString &name : namen) {
        if (stamm.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    if (stamm.size() != 4)
        return false;
    const QStringView anfang = stamm.left(3);
    if (anfang.compare(u"COM"_s, Qt::CaseInsensitive) != 0 && anfang.compare(u"LPT"_s, Qt::CaseInsensitive) != 0)
        return false;
    const QChar ziffer = stamm.at(3);
    return (ziffer >= u'1' && ziffer <= u'9') || ziffer == u'\u00B9' || ziffer == u'\u00B2' || ziffer == u'\u00B3';
}

} // namespace

QString sichererDateiname(const QString &name)
{
    QString sicher;
    sicher.reserve(name.size());
    for (const char32_t zeichen : name.toUcs4()) {
        switch (zeichen) {
        case U'/':
        case U'\\':
            sicher += u'-';
            break;
        case U':':
        case U'*':
        case U'?':
        case U'"':
        case U'<':
        case U'>':
        case U'|':
            sicher += u'_';
            break;
        default:
            if (unsichtbaresZeichen(zeichen))
                sicher += u'_';
            else
                sicher += QStringView(QChar::fromUcs4(zeichen));
        }
    }
    if (sicher.isEmpty())
        sicher = u"_"_s;
    // Windows drops a trailing dot or blank, so that "a." would be "a" and "." the folder itself.
    for (qsizetype i = sicher.size() - 1; i >= 0 && (sicher.at(i) == u'.' || sicher.at(i) == u' '); --i)
        sicher[i] = u'_';
    // A leading dot hides the file from the teacher's file manager.
    if (sicher.startsWith(u'.'))
        sicher[0] = u'_';
    // The blanks before the first dot don't count either: "CON .png" is the console too.
    QStringView stamm = QStringView(sicher).left(sicher.indexOf(u'.') < 0 ? sicher.size() : sicher.indexOf(u'.'));
    while (stamm.endsWith(u' '))
        stamm.chop(1);
    if (geraetename(stamm))
        sicher.insert(stamm.size(), u'_');
    return sicher;
}

QString bildDateiname(const QString &ueberschr)
{
    // Without a heading the ending alone would be a hidden ".png".
    QString name = ueberschr.isEmpty() ? u"_"_s : ueberschr;
    name.replace(u' ', u'_');
    const QString endung = QStringLiteral(".png");
    return gekuerzt(sichererDateiname(name + endung), endung.size());
}

QString formularDateiname(const QString &fach, const QString &stufe, const QString &kurs)
{
    const QString endung = QStringLiteral(".pdf");
    return gekuerzt(sichererDateiname(QStringLiteral("Formular_") + fach + u'_' + stufe + u'_' + kurs + endung),
                    endung.size());
}
