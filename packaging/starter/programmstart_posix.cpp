// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmstart.h"

#include "dateifehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>
#include <vector>

// Finds the launcher's folder through /proc, derives the installed paths from it and replaces the
// process with the program. The working folder set before execv carries over to the program.
QString eigenerOrdner()
{
    char ziel[4096];
    const ssize_t laenge = ::readlink("/proc/self/exe", ziel, sizeof ziel - 1);
    if (laenge <= 0)
        return {};
    // readlink writes no terminating zero, so the length is passed along.
    return QFileInfo(QFile::decodeName(QByteArray(ziel, int(laenge)))).path();
}

Mitgeliefert mitgeliefert(const QString &hier)
{
    // bin/ and share/ under one prefix, wherever it is.
    return {hier + QStringLiteral("/notenspiegel"), QDir::cleanPath(hier + QStringLiteral("/../share/notenspiegel"))};
}

QString starteProgramm(const QString &programm, const QString &ordner, int argc, char *argv[])
{
    if (::chdir(QFile::encodeName(ordner).constData()) != 0) {
        // Saved at once, before later calls can overwrite errno.
        const int fehler = errno;
        return QStringLiteral("In den Ordner „%1“ kann nicht gewechselt werden: %2.")
                .arg(ordner, dateiFehlerGrund(fehler));
    }
    const QByteArray pfad = QFile::encodeName(programm);
    // The program sees its own path as argv[0]; the launcher's is dropped.
    std::vector<char *> argumente{const_cast<char *>(pfad.constData())};
    for (int i = 1; i < argc; ++i)
        argumente.push_back(argv[i]);
    // execv finds the end of the list by this null.
    argumente.push_back(nullptr);
    ::execv(pfad.constData(), argumente.data());
    const int fehler = errno;
    return QStringLiteral("Das Programm „%1“ kann nicht gestartet werden: %2.").arg(programm, dateiFehlerGrund(fehler));
}
