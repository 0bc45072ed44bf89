#include "dateinamen.h"

QString sichererDateiname(const QString &name)
{
    QString sicher;
    sicher.reserve(name.size());
    for (const QChar zeichen : name) {
        switch (zeichen.unicode()) {
        case u'/':
        case u'\\':
            sicher += u'-';
            break;
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            sicher += u'_';
            break;
        default:
            sicher += zeichen.category() == QChar::Other_Control ? QChar(u'_') : zeichen;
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
    return sichererDateiname(name + QStringLiteral(".png"));
}

QString formularDateiname(const QString &fach, const QString &stufe, const QString &kurs)
{
    return sichererDateiname(QStringLiteral("Formular_") + fach + u'_' + stufe + u'_' + kurs
                             + QStringLiteral(".pdf"));
}
