// SPDX-License-Identifier: GPL-3.0-or-later
#include "deutsch.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Loads Qt's German catalogue and installs it for the application.
bool ladeQtDeutsch(QCoreApplication *app)
{
    // The parent keeps it alive after this call, since installTranslator takes no ownership.
    auto *uebersetzer = new QTranslator(app);
    if (!uebersetzer->load(QStringLiteral("qtbase_de"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzer;
        return false;
    }
    QCoreApplication::installTranslator(uebersetzer);
    return true;
}
