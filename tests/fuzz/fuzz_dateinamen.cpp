// Fuzzes the names of the chart picture and the filled-in form: whatever the heading, subject,
// class level and course hold, the name is one plain file inside the working folder.
#include "dateinamen.h"
#include "fuzztext.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool istVerboten(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || c.category() == QChar::Other_Control
        || QStringView(u"/\\:*?\"<>|").contains(c);
}

// One safe name: a single plain file in `ordner`, none of the refused characters, and every
// character of `vorlage` kept unless it is one of them.
void pruefeName(const QString &name, const QString &vorlage, const QString &eingabe)
{
    PRUEFE(!name.isEmpty(), eingabe);
    PRUEFE(name != u"." && name != u"..", eingabe);
    for (const QChar c : name)
        PRUEFE(!istVerboten(c), eingabe);
    PRUEFE(name.size() == qMax<qsizetype>(vorlage.size(), 1), eingabe);
    if (vorlage != u"." && vorlage != u"..") {
        for (qsizetype i = 0; i < vorlage.size(); ++i)
            PRUEFE(istVerboten(vorlage[i]) ? (name[i] == u'-' || name[i] == u'_')
                                           : name[i] == vorlage[i],
                   eingabe);
    }
    PRUEFE(sichererDateiname(name) == name, eingabe);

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
    pruefeName(bild, QString(ueberschr).replace(u' ', u'_') + QStringLiteral(".png"), text);
    PRUEFE(!bild.contains(u' '), text);

    const QString formular = formularDateiname(fach, stufe, kurs);
    PRUEFE(formular.startsWith(u"Formular_") && formular.endsWith(u".pdf"), text);
    const QString teile = fach + u'_' + stufe + u'_' + kurs;
    pruefeName(formular, QStringLiteral("Formular_%1.pdf").arg(teile), text);

    pruefeName(sichererDateiname(ueberschr), ueberschr, text);
    return 0;
}
