#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#if __has_include(<QMessageBox>)
#include <QApplication>
#include <QMessageBox>
#endif

// Small file and window helpers shared by the tests.

inline QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

inline void schreibe(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(f.errorString()));
    QCOMPARE(f.write(bytes), bytes.size());
}

#if __has_include(<QMessageBox>) // tests of windows only
// The message box the program shows, if one is open.
inline QMessageBox *offeneMeldung()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}
#endif

