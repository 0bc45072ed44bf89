// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateinamen.h"

#include <QList>
#include <QTextBoundaryFinder>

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
        // Qt 6.4 reports boundaries inside a surrogate pair after some scripts' letters.
        if (grenze < stamm.size() && stamm.at(grenze).isLowSurrogate() && stamm.at(grenze - 1).isHighSurrogate())
            continue;
        bytes += QStringView(stamm).mid(ende, grenze - ende).toUtf8().size();
        if (bytes > platz)
            break;
        ende = grenze;
    }
    return stamm.left(ende) + endung;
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
    if (sicher.isEmpty() || sicher == u"." || sicher == u"..")
        sicher = QString(qMax<qsizetype>(sicher.size(), 1), u'_');
    return sicher;
}

QString bildDateiname(const QString &ueberschr)
{
    QString name = ueberschr;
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
