// SPDX-License-Identifier: GPL-3.0-or-later
#include "vorlagen.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

// Draws the project's picture as the square PNG icon of one size that the desktop shows:
// icon_erzeugen GROESSE ICON.png
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    bool zahl = false;
    const int groesse = argumente.size() == 3 ? argumente.at(1).toInt(&zahl) : 0;
    if (!zahl || groesse <= 0 || groesse > 1024) {
        QTextStream(stderr) << "Aufruf: icon_erzeugen GROESSE ICON.png" << Qt::endl;
        return 2;
    }
    const QImage bild = zeichnung(groesse);
    QSaveFile datei(argumente.at(2));
    if (bild.isNull() || !datei.open(QIODevice::WriteOnly) || !bild.save(&datei, "PNG") || !datei.commit()) {
        QTextStream(stderr) << argumente.at(2) << ": " << (bild.isNull() ? QStringLiteral("Zeichnung fehlt") : datei.errorString())
                            << Qt::endl;
        return 1;
    }
    return 0;
}
