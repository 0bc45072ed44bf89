// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the names of the chart picture and the filled-in form: whatever the heading, subject,
// class level and course hold, the name is one plain file inside the working folder, short
// enough for any Linux file system, and nothing Windows would strip or take for a device.
#include "dateinamen.h"
#include "fuzztext.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace {

// A code point no name may hold: path and refused characters, control, format and separator
// characters, and halves of surrogate pairs.
bool istVerboten(char32_t c)
{
    if (c < 0x10000 && QStringView(u"/\\:*?\"<>|").contains(QChar(char16_t(c))))
        return true;
    if (c >= 0xD800 && c <= 0xDFFF)
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// The name as the rules make it before any cutting: each code point kept or replaced by one
// (a lone surrogate already reads as U+FFFD).
QList<uint> ersetzt(const QString &vorlage)
{
    QList<uint> soll;
    for (const uint c : vorlage.toUcs4()) {
        if (c == u'/' || c == u'\\')
            soll << u'-';
        else if (istVerboten(c))
            soll << u'_';
        else
            soll << c;
    }
    // What Windows would strip: every dot and blank at the end.
    for (qsizetype i = soll.size() - 1; i >= 0 && (soll[i] == u'.' || soll[i] == u' '); --i)
        soll[i] = u'_';
    // A hidden name: the dot it begins with.
    if (!soll.isEmpty() && soll[0] == u'.')
        soll[0] = u'_';
    // A device name before the first dot (blanks there don't count) gets "_" after it.
    qsizetype stamm = soll.indexOf(uint(u'.'));
    if (stamm < 0)
        stamm = soll.size();
    while (stamm > 0 && soll[stamm - 1] == u' ')
        --stamm;
    const QString name = QString::fromUcs4(reinterpret_cast<const char32_t *>(soll.constData()), stamm).toUpper();
    static const QStringList geraete{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("NUL")};
    const bool nummeriert = name.size() == 4 && (name.startsWith(u"COM") || name.startsWith(u"LPT"))
                            && QStringView(u"123456789\u00B9\u00B2\u00B3").contains(name.at(3));
    if (geraete.contains(name) || nummeriert)
        soll.insert(stamm, uint(u'_'));
    return soll;
}

// One safe name: a single plain file in `ordner`, none of the refused characters, every
// other character of `vorlage` kept in its place. With an ending, a name longer than
// maxDateinameBytes is cut before the ending, and only then.
void pruefeName(const QString &name, const QString &vorlage, const QString &endung, const QString &eingabe)
{
    PRUEFE(!name.isEmpty(), eingabe);
    PRUEFE(name != u"." && name != u"..", eingabe);
    PRUEFE(!name.startsWith(u'.'), eingabe);
    const QList<uint> ist = name.toUcs4();
    for (const uint c : ist)
        PRUEFE(!istVerboten(c), eingabe);
    PRUEFE(sichererDateiname(name) == name, eingabe);

    if (vorlage.isEmpty() || vorlage == u"." || vorlage == u"..") {
        PRUEFE(name == QString(qMax<qsizetype>(vorlage.size(), 1), u'_'), eingabe);
    } else {
        const QList<uint> soll = ersetzt(vorlage);
        const qsizetype ende = endung.isEmpty() ? 0 : QStringView(endung).toUcs4().size();
        const qsizetype stamm = ist.size() - ende;
        PRUEFE(name.endsWith(endung), eingabe);
        PRUEFE(stamm >= 0 && stamm <= soll.size() - ende, eingabe);
        // A stem cut to nothing stands as "_" before the ending.
        const bool leer = !endung.isEmpty() && ist.size() == ende + 1 && ist[0] == u'_'
                          && soll.size() > ende + 1 && soll[0] != u'_';
        for (qsizetype i = leer ? 1 : 0; i < stamm; ++i)
            PRUEFE(ist[i] == soll[i], eingabe);
        const bool gekuerzt = stamm < soll.size() - ende;
        PRUEFE(!gekuerzt || !endung.isEmpty(), eingabe);
        PRUEFE(!gekuerzt || QString::fromUcs4(reinterpret_cast<const char32_t *>(soll.constData()), soll.size()).toUtf8().size() > maxDateinameBytes,
               eingabe);
        if (!endung.isEmpty())
            PRUEFE(name.toUtf8().size() <= maxDateinameBytes, eingabe);
    }

    const QString ordner = QStringLiteral("/nicht/vorhanden/ordner");
    const QFileInfo info(QDir(ordner), name);
    PRUEFE(info.absolutePath() == ordner, eingabe);
    PRUEFE(info.fileName() == name, eingabe);
    PRUEFE(QDir::cleanPath(info.absoluteFilePath()) == info.absoluteFilePath(), eingabe);
    PRUEFE(QFileInfo(QDir::cleanPath(info.absoluteFilePath())).absolutePath() == ordner, eingabe);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QString text = fuzzText(daten, groesse);
    const QStringList felder = fuzzFelder(text, 4);
    const QString &ueberschr = felder[0];
    const QString &fach = felder[1];
    const QString &stufe = felder[2];
    const QString &kurs = felder[3];

    const QString bild = bildDateiname(ueberschr);
    PRUEFE(bild.endsWith(u".png"), text);
    const QString stamm = ueberschr.isEmpty() ? QStringLiteral("_") : QString(ueberschr).replace(u' ', u'_');
    pruefeName(bild, stamm + QStringLiteral(".png"), QStringLiteral(".png"), text);
    PRUEFE(!bild.contains(u' '), text);

    const QString formular = formularDateiname(fach, stufe, kurs);
    PRUEFE(formular.startsWith(u"Formular_") && formular.endsWith(u".pdf"), text);
    const QString teile = fach + u'_' + stufe + u'_' + kurs;
    pruefeName(formular, QStringLiteral("Formular_%1.pdf").arg(teile), QStringLiteral(".pdf"), text);

    pruefeName(sichererDateiname(ueberschr), ueberschr, QString(), text);
    return 0;
}
