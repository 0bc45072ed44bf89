// SPDX-License-Identifier: GPL-3.0-or-later
#include "ordnername.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// A folder named as the teacher knows it from the file manager, for Linux and for Windows.
class TestOrdnername : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ordnerName_data();
    void ordnerName();
    void dieserRechner();
};

namespace {

const Ordnerschreibweise linux{{{QStringLiteral("/home/anna"), QStringLiteral("~")}}};
const Ordnerschreibweise windows{{{QStringLiteral("C:/Users/Anna/Documents"), QStringLiteral("Dokumente")}},
                                 u'\\',
                                 Qt::CaseInsensitive};

} // namespace

Q_DECLARE_METATYPE(Ordnerschreibweise)

void TestOrdnername::ordnerName_data()
{
    QTest::addColumn<Ordnerschreibweise>("schreibweise");
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<QString>("name");

    QTest::newRow("Linux: unter dem persönlichen Ordner") << linux << "/home/anna/Dokumente/Notenspiegel"
                                                         << "~/Dokumente/Notenspiegel";
    QTest::newRow("Linux: der persönliche Ordner selbst") << linux << "/home/anna" << "~";
    QTest::newRow("Linux: Schrägstrich am Ende") << linux << "/home/anna/Notenspiegel/" << "~/Notenspiegel";
    QTest::newRow("Linux: ein Name, der nur gleich anfängt") << linux << "/home/annabell/Notenspiegel"
                                                            << "/home/annabell/Notenspiegel";
    QTest::newRow("Linux: Groß und klein zählen") << linux << "/home/Anna/Notenspiegel" << "/home/Anna/Notenspiegel";
    QTest::newRow("Linux: anderswo") << linux << "/media/anna/STICK/Notenspiegel" << "/media/anna/STICK/Notenspiegel";
    QTest::newRow("Linux: persönlicher Ordner über eine Verknüpfung")
        << Ordnerschreibweise{{{"/home/anna", "~"}, {"/srv/home/anna", "~"}}} << "/srv/home/anna/Dokumente"
        << "~/Dokumente";
    QTest::newRow("Linux: / als persönlicher Ordner kürzt nichts") << Ordnerschreibweise{{{"/", "~"}}}
                                                                   << "/tmp/Notenspiegel" << "/tmp/Notenspiegel";

    QTest::newRow("Windows: in Dokumente") << windows << "C:/Users/Anna/Documents/Notenspiegel"
                                           << "Dokumente\\Notenspiegel";
    QTest::newRow("Windows: Dokumente selbst") << windows << "C:/Users/Anna/Documents" << "Dokumente";
    QTest::newRow("Windows: Groß und klein gleich") << windows << "c:/users/anna/DOCUMENTS/Notenspiegel"
                                                    << "Dokumente\\Notenspiegel";
    QTest::newRow("Windows: Stick") << windows << "E:/Notenspiegel" << "E:\\Notenspiegel";
    QTest::newRow("Windows: Laufwerkswurzel") << windows << "E:/" << "E:\\";
    QTest::newRow("Windows: Netzlaufwerk") << windows << "//server/lehrer/Notenspiegel"
                                           << "\\\\server\\lehrer\\Notenspiegel";
    QTest::newRow("Windows: ähnlicher Name daneben") << windows << "C:/Users/Anna/Documents2/Notenspiegel"
                                                     << "C:\\Users\\Anna\\Documents2\\Notenspiegel";
    QTest::newRow("Windows: von OneDrive verschoben")
        << Ordnerschreibweise{{{"C:/Users/Anna/OneDrive/Dokumente", "Dokumente"}}, u'\\', Qt::CaseInsensitive}
        << "C:/Users/Anna/OneDrive/Dokumente/Notenspiegel" << "Dokumente\\Notenspiegel";
    QTest::newRow("Windows: kein Dokumente-Ordner bekannt")
        << Ordnerschreibweise{{}, u'\\', Qt::CaseInsensitive} << "C:/Users/Anna/Documents/Notenspiegel"
        << "C:\\Users\\Anna\\Documents\\Notenspiegel";
}

void TestOrdnername::ordnerName()
{
    QFETCH(Ordnerschreibweise, schreibweise);
    QFETCH(QString, ordner);
    QFETCH(QString, name);
    QCOMPARE(::ordnerName(ordner, schreibweise), name);
}

// This system's own folders: on Linux a home folder reached through a link, as the working folder
// comes back from the system with links resolved; on Windows the Documents known folder.
void TestOrdnername::dieserRechner()
{
#ifdef Q_OS_WIN
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(!dokumente.isEmpty());
    QCOMPARE(::ordnerName(dokumente + QStringLiteral("/Notenspiegel"), ordnerschreibweise()),
             QStringLiteral("Dokumente\\Notenspiegel"));
    QCOMPARE(::ordnerName(QStringLiteral("Z:/Notenspiegel"), ordnerschreibweise()), QStringLiteral("Z:\\Notenspiegel"));
#else
    QTemporaryDir basis;
    QVERIFY(basis.isValid());
    const QString echt = basis.filePath(QStringLiteral("echt"));
    const QString verknuepft = basis.filePath(QStringLiteral("heim"));
    QVERIFY(QDir().mkpath(echt + QStringLiteral("/Dokumente/Notenspiegel")));
    QVERIFY(QFile::link(echt, verknuepft));
    const QByteArray vorher = qgetenv("HOME");
    qputenv("HOME", verknuepft.toUtf8());
    const Ordnerschreibweise s = ordnerschreibweise();
    qputenv("HOME", vorher);
    QDir::setCurrent(verknuepft + QStringLiteral("/Dokumente/Notenspiegel"));
    QCOMPARE(::ordnerName(QDir::currentPath(), s), QStringLiteral("~/Dokumente/Notenspiegel"));
    QCOMPARE(::ordnerName(verknuepft + QStringLiteral("/Dokumente"), s), QStringLiteral("~/Dokumente"));
    QCOMPARE(::ordnerName(basis.path(), s), basis.path());
    QDir::setCurrent(QDir::tempPath());
#endif
}

QTEST_GUILESS_MAIN(TestOrdnername)
#include "tst_ordnername.moc"
