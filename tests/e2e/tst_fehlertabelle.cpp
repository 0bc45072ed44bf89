// SPDX-License-Identifier: GPL-3.0-or-later
#include "klausur.h"
#include "notenspiegel.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include "jpegtest.h"
#include "jpegvarianten.h"
#include "testhilfen.h"

#include <QTest>

#include <optional>

// What a teacher meets when files, templates, texts and numbers are not as expected:
// each row names the fault, what the user sees, and what is on disk afterwards.
class TestFehlertabelle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void letzteEingabenBeimStart_data();
    void letzteEingabenBeimStart();
    void zahlenImFormular_data();
    void zahlenImFormular();
    void vorlagen_data();
    void vorlagen();
    void texteInDateinamen_data();
    void texteInDateinamen();
    void letzteEingabenWachsen_data();
    void letzteEingabenWachsen();

private:
    std::optional<Arbeitsordner> ordner; // a subfolder, to see that nothing lands beside it
};

namespace {

const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

// The worked example's last-input file, with a white background and the scale 0.57.
QByteArray beispielText(const QByteArray &trenner = "\n")
{
    const QList<QByteArray> zeilen{"2", "5", "8", "6", "3", "1", "KRÜ", "10", "b", "27", "2",
                                   "Mathematik", "12.03.2024", "1", "0.57", "logo.gif"};
    return zeilen.join(trenner);
}

QByteArray mitZeile(int nr, const QByteArray &inhalt)
{
    QList<QByteArray> zeilen = beispielText().split('\n');
    zeilen[nr - 1] = inhalt;
    return zeilen.join('\n');
}

QStringList alleDateien(const QString &ordner)
{
    QStringList liste;
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        liste << QDir(ordner).relativeFilePath(it.next());
    liste.sort();
    return liste;
}

QImage probe()
{
    QImage bild(124, 175, QImage::Format_RGB888);
    bild.fill(QColor(240, 240, 230));
    return bild;
}

// Presses the save button of a chart with these texts; gives the message shown, if any.
QString speichere(const QString &fach, const QString &stufe, const QString &kurs)
{
    Beispiel b;
    b.fach = fach;
    b.stufe = stufe;
    b.kurs = kurs;
    return meldungNachKlick(alsNotenspiegel(b)->button);
}

} // namespace

void TestFehlertabelle::init()
{
    ordner.emplace(QStringLiteral("arbeit"));
    QVERIFY(ordner->ok());
}

void TestFehlertabelle::cleanup()
{
    ordner.reset();
}

void TestFehlertabelle::letzteEingabenBeimStart_data()
{
    QTest::addColumn<QByteArray>("inhalt"); // "<dir>": a folder stands in its place
    QTest::addColumn<bool>("angewendet");   // the form shows the file, or its built-in content
    QTest::addColumn<int>("slider");

    QTest::newRow("Verzeichnis statt Datei") << QByteArray("<dir>") << false << 100;
    // Not valid UTF-8: read as Windows-1252, whose "Ü" is the single byte DC.
    QTest::newRow("Windows-1252") << beispielText().replace("KRÜ", "KR\xdc") << true << 57;
    QTest::newRow("Windows-1252 mit CR LF") << beispielText("\r\n").replace("KRÜ", "KR\xdc") << true << 57;
    QTest::newRow("0 Zeilen") << QByteArray() << false << 100;
    QTest::newRow("3 Zeilen") << QByteArray("2\n5\n8") << false << 100;
    QTest::newRow("14 Zeilen") << beispielText().split('\n').mid(0, 14).join('\n') << false << 100;
    QTest::newRow("15 Zeilen") << beispielText().split('\n').mid(0, 15).join('\n') << true << 57;
    QTest::newRow("16 Zeilen") << beispielText() << true << 57;
    QTest::newRow("17 Zeilen") << beispielText() + "\n" << true << 57;
    QTest::newRow("1000 Zeilen") << beispielText() + QByteArray("\nx").repeated(984) << true << 57;
    QTest::newRow("Zeile 15 abc") << mitZeile(15, "abc") << false << 100;
    QTest::newRow("Zeile 15 1e400") << mitZeile(15, "1e400") << false << 100;
    QTest::newRow("Zeile 15 nan") << mitZeile(15, "nan") << false << 100;
    QTest::newRow("Zeile 15 -5") << mitZeile(15, "-5") << true << 50;
    QTest::newRow("Zeile 15 9999") << mitZeile(15, "9999") << true << 200;
    QTest::newRow("1 MB in einer Zeile") << QByteArray(1 << 20, 'x') << false << 100;
    QTest::newRow("nur CR") << beispielText("\r") << true << 57;
    QTest::newRow("gemischt") << beispielText("\r\n").replace("5\r\n8", "5\r8").replace("b\r\n", "b\n")
                              << true << 57;
    QTest::newRow("Formulardatum in Zeile 16 und 17") << mitZeile(16, "01.01.2000\n02.02.2001") << true << 57;
}

void TestFehlertabelle::letzteEingabenBeimStart()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, angewendet);
    QFETCH(int, slider);
    const QString datei = QStringLiteral("kalvoria.txt");
    if (inhalt == "<dir>")
        QVERIFY(QDir().mkdir(datei));
    else
        QVERIFY(schreibe(datei, inhalt));

    Klausur k(false);
    QCOMPARE(k.slider->value(), slider);
    QCOMPARE(k.eLK->text(), angewendet ? QStringLiteral("KRÜ") : QString());
    QCOMPARE(k.varFach, angewendet ? QStringLiteral("Mathematik") : QStringLiteral("ITG"));
    QCOMPARE(k.eDFormular->text(), angewendet ? heute : QString());
    QCOMPARE(k.eLogo->text(), QStringLiteral("logo.gif"));
    // A file that can't be applied is said in the form, since no one sees standard output.
    QCOMPARE(k.label->text().startsWith(QStringLiteral("Die letzten Eingaben konnten nicht gelesen werden (kalvoria.txt: ")),
             !angewendet);
    QVERIFY(angewendet == k.label->text().isEmpty());
    // Starting never writes the file.
    if (inhalt == "<dir>")
        QVERIFY(QFileInfo(datei).isDir());
    else
        QCOMPARE(lies(datei), inhalt);
    QCOMPARE(alleDateien(ordner->basisPfad()), QStringList({"arbeit", "arbeit/kalvoria.txt"}));
}

void TestFehlertabelle::zahlenImFormular_data()
{
    QTest::addColumn<int>("feld"); // 0..5 the counts, 6 students, 7 absent
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung"); // empty: accepted, a chart opens
    const QStringList label{"Anzahl 1en", "Anzahl 2en", "Anzahl 3en", "Anzahl 4en",
                            "Anzahl 5en", "Anzahl 6en", "Anzahl SuS", "gefehlt"};
    for (int feld = 0; feld < 8; ++feld) {
        QTest::addRow("1 000 000 000 in %s", qPrintable(label[feld]))
            << feld << "1000000000" << QStringLiteral("Die Zahl im Feld „%1“ ist zu groß.").arg(label[feld]);
        QTest::addRow("999 999 999 in %s", qPrintable(label[feld]))
            << feld << "999999999" << "Prüfen Sie die Anzahl an Noten, SuS und Fehlenden.";
    }
    QTest::newRow("arabisch-indische Ziffer") << 2 << QStringLiteral("\u0663")
                                              << QStringLiteral("Geben Sie im Feld „Anzahl 3en“ eine ganze Zahl ein.");
    QTest::newRow("1_000") << 6 << "1_000" << QStringLiteral("Geben Sie im Feld „Anzahl SuS“ eine ganze Zahl ein.");
    QTest::newRow("Vollbreite Ziffern") << 7 << QStringLiteral("\uff12")
                                        << QStringLiteral("Geben Sie im Feld „gefehlt“ eine ganze Zahl ein.");
    QTest::newRow("+0 in gefehlt") << 7 << "+0" << "Prüfen Sie die Anzahl an Noten, SuS und Fehlenden.";
    QTest::newRow("-0 in gefehlt") << 7 << "-0" << "Prüfen Sie die Anzahl an Noten, SuS und Fehlenden.";
    QTest::newRow("+2 in gefehlt") << 7 << "+2" << "";
    QTest::newRow("negative 6en, Summe passt nicht") << 5 << "-1" << "Prüfen Sie die Anzahl an Noten, SuS und Fehlenden.";
}

void TestFehlertabelle::zahlenImFormular()
{
    QFETCH(int, feld);
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    Klausur k(false);
    QVERIFY(fuelleFormular(k)); // the worked example passes: each row's change alone decides
    const QList<QLineEdit *> felder{k.e1, k.e2, k.e3, k.e4, k.e5, k.e6, k.eAnzahl, k.eFehlend};
    felder[feld]->setText(text);

    QCOMPARE(diagrammeWaehrend([&] { k.anzeige(); }), meldung.isEmpty() ? 1 : 0);
    QCOMPARE(k.label->text(), meldung);
    QCOMPARE(felder[feld]->text(), text);
    QCOMPARE(QFile::exists(QStringLiteral("kalvoria.txt")), meldung.isEmpty());
    QCOMPARE(alleDateien(ordner->basisPfad()).size(), meldung.isEmpty() ? 2 : 1);
}

void TestFehlertabelle::vorlagen_data()
{
    QTest::addColumn<QByteArray>("vorlage"); // empty with fehlt: no file at all
    QTest::addColumn<bool>("fehlt");
    QTest::addColumn<bool>("pdf");

    const QByteArray gut = alsJpeg(probe());
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    probe().save(&puffer, "PNG");
    QTest::newRow("fehlt") << QByteArray() << true << false;
    QTest::newRow("leer") << QByteArray() << false << false;
    QTest::newRow("nach 40 Bytes abgeschnitten") << gut.left(40) << false << false;
    QTest::newRow("nach der Hälfte abgeschnitten") << gut.left(gut.size() / 2) << false << false;
    QTest::newRow("PNG als .jpg") << png << false << false;
    QTest::newRow("baseline") << gut << false << true;
    QTest::newRow("progressiv") << alsJpeg(probe(), true) << false << true;
    QTest::newRow("Graustufen") << alsJpeg(probe().convertToFormat(QImage::Format_Grayscale8)) << false << true;
    QTest::newRow("CMYK") << lies(qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR")
                                  + "/tests/export/daten/cmyk.jpg")
                          << false << true;
    QImage riesig(8000, 11000, QImage::Format_Grayscale8);
    riesig.fill(230);
    QTest::newRow("8000 × 11000") << alsJpeg(riesig) << false << true;
    const QByteArray eigenes = lies(qEnvironmentVariable("NOTENSPIEGEL_SOURCE_DIR") + "/assets/Formular.jpg");
    QTest::newRow("halb mit Endmarke") << halbMitEnde(eigenes) << false << false;
    QTest::newRow("Zufall im Scan") << zufallImScan(eigenes) << false << false;
    QTest::newRow("Kopf 60000 × 60000") << mitKopfgroesse(eigenes, 60000, 60000) << false << false;
    QTest::newRow("600 dpi A4 CMYK") << probeJpeg(4960, 7016, JpegArt::CmykAdobe) << false << true;
    QTest::newRow("600 dpi A4 EXIF-gedreht") << mitExifOrientierung(probeJpeg(4960, 7016, JpegArt::Rgb), 6)
                                             << false << true;
}

void TestFehlertabelle::vorlagen()
{
    QFETCH(QByteArray, vorlage);
    QFETCH(bool, fehlt);
    QFETCH(bool, pdf);
    if (!fehlt)
        QVERIFY(schreibe(QStringLiteral("Formular.jpg"), vorlage));
    const Beispiel b;
    const QString meldung = speichere(b.fach, b.stufe, b.kurs);
    QVERIFY(QFile::exists(beispielBild)); // the picture stays in every case
    QCOMPARE(QFile::exists(beispielPdf), pdf);
    QCOMPARE(meldung, pdf ? QString()
                          : QStringLiteral("Das Formular konnte nicht erstellt werden: „Formular.jpg“ fehlt "
                                           "oder ist kein lesbares JPEG-Bild."));
    if (!fehlt)
        QCOMPARE(lies(QStringLiteral("Formular.jpg")), vorlage);
}

void TestFehlertabelle::texteInDateinamen_data()
{
    QTest::addColumn<QString>("fach");
    QTest::addColumn<QString>("stufe");
    QTest::addColumn<QString>("kurs");
    QTest::addColumn<QString>("png");
    QTest::addColumn<QString>("pdf");

    QTest::newRow("../../x als Fach") << "../../x" << "10" << "b" << "_.-..-x_10_b_(12.03.2024)_KRÜ.png"
                                      << "Formular_..-..-x_10_b.pdf";
    QTest::newRow("/ als Stufe") << "Chemie" << "/" << "b" << "Chemie_-_b_(12.03.2024)_KRÜ.png"
                                 << "Formular_Chemie_-_b.pdf";
    QTest::newRow("\\ als Kurs") << "Chemie" << "9" << "\\" << "Chemie_9_-_(12.03.2024)_KRÜ.png"
                                 << "Formular_Chemie_9_-.pdf";
    QTest::newRow("CON") << "CON" << "9" << "c" << "CON_9_c_(12.03.2024)_KRÜ.png" << "Formular_CON_9_c.pdf";
    QTest::newRow(". und ..") << "." << ".." << "." << "__.._._(12.03.2024)_KRÜ.png" << "Formular_._.._..pdf";
    QTest::newRow("Sorbisch/Wendisch") << "Sorbisch/Wendisch" << "9" << "c"
                                       << "Sorbisch-Wendisch_9_c_(12.03.2024)_KRÜ.png"
                                       << "Formular_Sorbisch-Wendisch_9_c.pdf";
    QTest::newRow("nur Blanks") << "Chemie" << "   " << " " << "Chemie_______(12.03.2024)_KRÜ.png"
                                << "Formular_Chemie_   _ .pdf";
    QTest::newRow("Emoji und Hebräisch") << "Chemie" << QStringLiteral("9😀") << QStringLiteral("שלום")
                                         << QStringLiteral("Chemie_9😀_שלום_(12.03.2024)_KRÜ.png")
                                         << QStringLiteral("Formular_Chemie_9😀_שלום.pdf");
    // Cut to 200 bytes before the ending, between two characters.
    QTest::newRow("300 Zeichen") << "Chemie" << QString(300, u'x') << "b"
                                 << "Chemie_" + QString(189, u'x') + ".png"
                                 << "Formular_Chemie_" + QString(180, u'x') + ".pdf";
    QTest::newRow("10 000 Zeichen") << QString(10000, u'ä') << "9" << "b"
                                    << QString(98, u'ä') + ".png" << "Formular_" + QString(93, u'ä') + ".pdf";
}

void TestFehlertabelle::texteInDateinamen()
{
    QFETCH(QString, fach);
    QFETCH(QString, stufe);
    QFETCH(QString, kurs);
    QFETCH(QString, png);
    QFETCH(QString, pdf);
    QVERIFY(schreibe(QStringLiteral("Formular.jpg"), alsJpeg(probe())));
    const QString meldung = speichere(fach, stufe, kurs);
    QCOMPARE(meldung, QString());
    QStringList erwartet{"arbeit", "arbeit/Formular.jpg", "arbeit/" + png, "arbeit/" + pdf};
    erwartet.sort();
    QCOMPARE(alleDateien(ordner->basisPfad()), erwartet);
}

void TestFehlertabelle::letzteEingabenWachsen_data()
{
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("feld");

    // A file of 1 048 575 bytes in Windows-1252, one byte short of the read limit, whose "Ü"
    // take two bytes each in the UTF-8 the press would write.
    QTest::newRow("Fach") << 12 << QStringLiteral("Fach");
    QTest::newRow("Lehrkraft") << 7 << QStringLiteral("Lehrkraft");
    QTest::newRow("Klassenstufe") << 8 << QStringLiteral("Klassenstufe");
}

void TestFehlertabelle::letzteEingabenWachsen()
{
    QFETCH(int, zeile);
    QFETCH(QString, feld);
    QByteArray inhalt = mitZeile(zeile, "x");
    inhalt = mitZeile(zeile, QByteArray("\xdc").repeated((1 << 20) - 1 - inhalt.size() + 1));
    QCOMPARE(inhalt.size(), (1 << 20) - 1);
    const QString datei = QStringLiteral("kalvoria.txt");
    QVERIFY(schreibe(datei, inhalt));

    {
        Klausur k(false);
        QCOMPARE(k.slider->value(), 57); // the file was read
        QCOMPARE(diagrammeWaehrend([&] { k.anzeige(); }), 0);
        QCOMPARE(k.label->text(),
                 QStringLiteral("Der Text im Feld „%1“ ist zu lang: alle Eingaben zusammen dürfen höchstens 1 MB "
                                "haben. Bitte kürzen Sie ihn.")
                         .arg(feld));
    }
    QCOMPARE(lies(datei), inhalt);
    QCOMPARE(alleDateien(ordner->basisPfad()), QStringList({"arbeit", "arbeit/kalvoria.txt"}));
    // The next start still has every last input.
    Klausur wieder(false);
    QCOMPARE(wieder.slider->value(), 57);
    QCOMPARE(wieder.eDFormular->text(), heute);
}

QTEST_MAIN(TestFehlertabelle)
#include "tst_fehlertabelle.moc"
