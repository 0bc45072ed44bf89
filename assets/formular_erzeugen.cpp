// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif.h"
#include "vorlagen.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

namespace {

bool schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QSaveFile datei(pfad);
    if (inhalt.isEmpty() || !datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size()
        || !datei.commit()) {
        QTextStream(stderr) << pfad << ": " << (inhalt.isEmpty() ? QStringLiteral("leer") : datei.errorString())
                            << Qt::endl;
        return false;
    }
    return true;
}

} // namespace

// Writes Formular.jpg and logo.gif into the folder given as the only argument.
int main(int argc, char *argv[])
{
    // Text needs a font database, and that needs a platform; nothing is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    if (argumente.size() != 2) {
        QTextStream(stderr) << "Aufruf: formular_erzeugen ZIELORDNER" << Qt::endl;
        return 2;
    }
    const QDir ziel(argumente.at(1));
    const bool formular = schreibe(ziel.filePath(QStringLiteral("Formular.jpg")), alsJpeg(formularBild()));
    const bool logo = schreibe(ziel.filePath(QStringLiteral("logo.gif")), alsGif(logoBild()));
    return formular && logo ? 0 : 1;
}
