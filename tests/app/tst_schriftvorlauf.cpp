// SPDX-License-Identifier: GPL-3.0-or-later
#include "schriftvorlauf.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QProcess>
#include <QtTest>

#include <fontconfig/fontconfig.h>

#include <cstdio>

// The font configuration loaded ahead on a worker thread is the system's own: the form's
// fonts resolve as they do without it.
class TestSchriftvorlauf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemkonfiguration();
    void schriftenDesFormulars_data();
    void schriftenDesFormulars();
    void gleicheSchriftenWieOhne();
    void abwartenZweimal();
};

void TestSchriftvorlauf::systemkonfiguration()
{
    FcConfig *konfiguration = FcConfigGetCurrent();
    QVERIFY(konfiguration);
    FcStrList *dateien = FcConfigGetConfigFiles(konfiguration);
    QStringList namen;
    while (FcChar8 *datei = FcStrListNext(dateien))
        namen << QString::fromUtf8(reinterpret_cast<const char *>(datei));
    FcStrListDone(dateien);
    QVERIFY2(namen.contains(QStringLiteral("/etc/fonts/fonts.conf")), qPrintable(namen.join(u' ')));
}

void TestSchriftvorlauf::schriftenDesFormulars_data()
{
    QTest::addColumn<QFont>("schrift");
    QTest::addColumn<QString>("familie");
    QTest::newRow("Arial 14, der Knopf „Anzeige“") << QFont(QStringLiteral("Arial"), 14)
                                                  << QStringLiteral("Liberation Sans");
    QTest::newRow("Arial 12, die Meldezeile") << QFont(QStringLiteral("Arial"), 12)
                                             << QStringLiteral("Liberation Sans");
}

void TestSchriftvorlauf::schriftenDesFormulars()
{
    QFETCH(QFont, schrift);
    QFETCH(QString, familie);
    QCOMPARE(QFontInfo(schrift).family(), familie);
}

namespace {

// Family, style and size of the fonts the form and the chart use, as this process resolves them.
QString aufgeloesteSchriften()
{
    QStringList zeilen;
    for (const QFont &schrift : {QApplication::font(), QFont(QStringLiteral("Arial"), 14),
                                 QFont(QStringLiteral("Arial"), 12), QFont(QStringLiteral("Arial"), 20)}) {
        const QFontInfo info(schrift);
        zeilen << QStringLiteral("%1 %2 %3").arg(info.family(), info.styleName()).arg(info.pointSize());
    }
    return zeilen.join(u'\n');
}

} // namespace

void TestSchriftvorlauf::gleicheSchriftenWieOhne()
{
    QProcess ohne;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("SCHRIFTVORLAUF_AUS"), QStringLiteral("1"));
    ohne.setProcessEnvironment(umgebung);
    ohne.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(ohne.waitForFinished(30000));
    QCOMPARE(ohne.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(ohne.readAllStandardOutput()).trimmed(), aufgeloesteSchriften());
}

void TestSchriftvorlauf::abwartenZweimal()
{
    Schriftvorlauf weiterer;
    weiterer.abwarten();
    weiterer.abwarten();
    QVERIFY(FcConfigGetCurrent());
}

// As the program's main: the worker starts before the application and is awaited before
// the first widget.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("SCHRIFTVORLAUF_AUS")) {
        QApplication app(argc, argv);
        std::printf("%s\n", qPrintable(aufgeloesteSchriften()));
        return 0;
    }
    Schriftvorlauf schriften;
    QApplication app(argc, argv);
    schriften.abwarten();
    TestSchriftvorlauf test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_schriftvorlauf.moc"
