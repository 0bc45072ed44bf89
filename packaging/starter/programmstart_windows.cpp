// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmstart.h"

#include "dateifehler.h"
#include "pfad_windows.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <windows.h>
#include <shellapi.h>

namespace {

// One argument as CreateProcessW's parser reads it back: quoted, with the backslashes before
// a quote doubled.
QString gequotet(const QString &argument)
{
    if (!argument.isEmpty() && !argument.contains(QRegularExpression(QStringLiteral("[ \t\n\v\"]"))))
        return argument;
    QString text = QStringLiteral("\"");
    qsizetype striche = 0;
    for (const QChar zeichen : argument) {
        if (zeichen == u'\\') {
            ++striche;
            continue;
        }
        text += QString(zeichen == u'"' ? 2 * striche + 1 : striche, u'\\');
        striche = 0;
        text += zeichen;
    }
    text += QString(2 * striche, u'\\');
    text += u'"';
    return text;
}

} // namespace

QString eigenerOrdner()
{
    std::wstring puffer(32768, L'\0');
    const DWORD laenge = GetModuleFileNameW(nullptr, puffer.data(), DWORD(puffer.size()));
    if (laenge == 0 || laenge >= puffer.size())
        return {};
    return QFileInfo(QDir::fromNativeSeparators(QString::fromWCharArray(puffer.data(), laenge))).path();
}

Mitgeliefert mitgeliefert(const QString &hier)
{
    // One folder holds the program, its DLLs, the template and the logo.
    return {hier + QStringLiteral("/notenspiegel.exe"), hier};
}

QString starteProgramm(const QString &programm, const QString &ordner, int, char *[])
{
    if (!SetCurrentDirectoryW(QDir::toNativeSeparators(ordner).toStdWString().c_str())) {
        const int fehler = int(GetLastError());
        return QStringLiteral("In den Ordner „%1“ kann nicht gewechselt werden: %2.")
                .arg(QDir::toNativeSeparators(ordner), dateiFehlerGrund(fehler));
    }
    // The arguments as the system has them, in UTF-16: argv holds them in the code page.
    QString befehl = gequotet(QDir::toNativeSeparators(programm));
    int anzahl = 0;
    if (LPWSTR *argumente = CommandLineToArgvW(GetCommandLineW(), &anzahl)) {
        for (int i = 1; i < anzahl; ++i)
            befehl += u' ' + gequotet(QString::fromWCharArray(argumente[i]));
        LocalFree(argumente);
    }
    std::wstring zeile = befehl.toStdWString();
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION prozess{};
    // Windows has no exec: the launcher waits and ends with the program's exit code.
    if (!CreateProcessW(windowsPfad(programm).c_str(), zeile.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &start, &prozess)) {
        const int fehler = int(GetLastError());
        return QStringLiteral("Das Programm „%1“ kann nicht gestartet werden: %2.")
                .arg(QDir::toNativeSeparators(programm), dateiFehlerGrund(fehler));
    }
    CloseHandle(prozess.hThread);
    WaitForSingleObject(prozess.hProcess, INFINITE);
    DWORD ende = 0;
    GetExitCodeProcess(prozess.hProcess, &ende);
    CloseHandle(prozess.hProcess);
    ExitProcess(ende);
}
