// SPDX-License-Identifier: GPL-3.0-or-later
#include "anleitung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

namespace {

void zeigeMeldung(QWidget *fenster, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Notenspiegel"), text,
                                QMessageBox::Ok, fenster);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open(), not exec(): a chart window's handlers already run inside nested loops.
    box->open();
}

} // namespace

std::optional<QString> findeAnleitung(const QStringList &orte)
{
    for (const QString &ort : orte) {
        if (QFileInfo(ort).isFile())
            return QDir::cleanPath(QFileInfo(ort).absoluteFilePath());
    }
    return std::nullopt;
}

QUrl anleitungsAdresse(const QString &datei)
{
    QUrl adresse = QUrl::fromLocalFile(datei);
    if (const QString kapitel = anleitungsKapitel(); !kapitel.isEmpty())
        adresse.setFragment(kapitel);
    return adresse;
}

QString anleitungFehlt(const QStringList &orte)
{
    QStringList gesucht;
    for (const QString &ort : orte)
        gesucht << QDir::toNativeSeparators(QDir::cleanPath(ort));
    return QStringLiteral("Die Anleitung wurde nicht gefunden. Gesucht wurde:\n%1\n\n"
                          "Bitte installieren Sie Notenspiegel neu.")
        .arg(gesucht.join(QLatin1Char('\n')));
}

void oeffneAnleitung(QWidget *fenster, const QStringList &orte)
{
    const std::optional<QString> anleitung = findeAnleitung(orte);
    if (!anleitung) {
        zeigeMeldung(fenster, anleitungFehlt(orte));
        return;
    }
    if (!zeigeImBrowser(anleitungsAdresse(*anleitung))) {
        zeigeMeldung(fenster, QStringLiteral("Die Anleitung „%1“ konnte nicht im Browser geöffnet werden. "
                                             "Bitte öffnen Sie die Datei selbst.")
                                  .arg(QDir::toNativeSeparators(*anleitung)));
    }
}

void bindeAnleitungAnF1(QWidget *fenster)
{
    auto *hilfe = new QShortcut(QKeySequence(Qt::Key_F1), fenster);
    QObject::connect(hilfe, &QShortcut::activated, fenster, [fenster] {
        oeffneAnleitung(fenster, anleitungsOrte(QCoreApplication::applicationDirPath()));
    });
}
