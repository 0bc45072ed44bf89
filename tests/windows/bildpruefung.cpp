// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagrammbild.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

// The Windows build's saved chart picture checked for the scaling test under Wine: whether it
// holds the whole chart. Wine hands a Windows program's output to no pipe, so the reason goes
// into a file. Usage: bildpruefung BILD.png BERICHT.txt; exits 0 when the chart is whole.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() != 3)
        return 2;
    QImageReader leser(argumente[1]);
    const QImage bild = leser.read();
    const std::optional<QString> fehlt = bild.isNull() ? std::optional(leser.errorString()) : diagrammbild::fehlt(bild);
    QFile bericht(argumente[2]);
    if (!bericht.open(QIODevice::WriteOnly))
        return 2;
    bericht.write(fehlt.value_or(QStringLiteral("ganz: %1 × %2").arg(bild.width()).arg(bild.height())).toUtf8() + '\n');
    return fehlt ? 1 : 0;
}
