// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateischreiben.h"
#include "letzteeingaben.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include "testhilfen.h"

#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

// The last-input file: composing, reading back into the form's fields, and the file itself.
class TestLetzteEingaben : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void skalierungText_data();
    void skalierungText();
    void jederSliderKommtZurueck();
    void ersterStart();
    void zusammensetzen();
    void zeilenumbruchImEintrag();
    void vorbelegung_data();
    void vorbelegung();
    void unbrauchbar_data();
    void unbrauchbar();
    void laden();
    void unlesbar_data();
    void unlesbar();
    void zeichensatz_data();
    void zeichensatz();
    void speichernErsetztGanz();
    void speichernScheitertOhneSchaden();
    void nieUeberDerLesegrenze_data();
    void nieUeberDerLesegrenze();
};

namespace {

const QDate heute(2026, 12, 18);

// The worked example with blanks the file must keep and a logo the form must not take back.
Abgabe beispiel()
{
    Abgabe a = beispielAbgabe();
    a.lk = u' ' + a.lk + u' ';
    a.kurs += u' ';
    a.logo = QStringLiteral("anders.gif");
    return a;
}

} // namespace

void TestLetzteEingaben::skalierungText_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("text");
    QTest::newRow("100") << 100 << "1.0";
    QTest::newRow("50") << 50 << "0.5";
    QTest::newRow("57") << 57 << "0.57";
    QTest::newRow("110") << 110 << "1.1";
    QTest::newRow("125") << 125 << "1.25";
    QTest::newRow("200") << 200 << "2.0";
    QTest::newRow("101") << 101 << "1.01";
}

void TestLetzteEingaben::skalierungText()
{
    QFETCH(int, slider);
    QFETCH(QString, text);
    QCOMPARE(::skalierungText(slider), text);
}

void TestLetzteEingaben::jederSliderKommtZurueck()
{
    for (int slider = 50; slider <= 200; ++slider) {
        Abgabe a = beispiel();
        a.slider = slider;
        const std::optional<Rohwerte> r = ::vorbelegung(letzteEingabenText(a), heute);
        QVERIFY(r);
        QCOMPARE(r->slider, slider);
    }
}

void TestLetzteEingaben::ersterStart()
{
    const QString text = ersterStartText(heute);
    QCOMPARE(text, QStringLiteral("0\n0\n0\n0\n0\n0\n\n\n\n\n0\nBITTE DAS FACH AUSWÄHLEN\n"
                                  "18.12.2026\n0\n1.0\nlogo.gif"));
    const std::optional<Rohwerte> r = ::vorbelegung(text, heute);
    QVERIFY(r);
    const Rohwerte &w = *r;
    QCOMPARE(w[Feld::note1], QStringLiteral("0"));
    QCOMPARE(w[Feld::anzahl], QString());
    QCOMPARE(w[Feld::fehlend], QStringLiteral("0"));
    QCOMPARE(w[Feld::datum], QStringLiteral("18.12.2026"));
    QCOMPARE(w[Feld::datumFormular], QStringLiteral("18.12.2026"));
    QCOMPARE(w.slider, 100);
    QCOMPARE(w.intkv, 0);
}

void TestLetzteEingaben::zusammensetzen()
{
    Abgabe a = beispiel();
    a.noten[0] = -3;
    a.intkv = 1;
    a.slider = 57;
    a.datum.clear();
    QCOMPARE(letzteEingabenText(a),
             QStringLiteral("-3\n5\n8\n6\n3\n1\n KRÜ \n10\nb \n27\n2\nMathematik\n\n1\n0.57\n"
                            "anders.gif"));
}

void TestLetzteEingaben::zeilenumbruchImEintrag()
{
    // Pasted text can carry line breaks; the file keeps its 16 lines.
    Abgabe a = beispiel();
    a.lk = QStringLiteral("Hb\nX\rY");
    a.datum = QStringLiteral("12.03.\r\n2024");
    const QString text = letzteEingabenText(a);
    QCOMPARE(text.split(u'\n').size(), 16);
    const std::optional<Rohwerte> r = ::vorbelegung(text, heute);
    QVERIFY(r);
    const Rohwerte &w = *r;
    QCOMPARE(w[Feld::lk], QStringLiteral("Hb X Y"));
    QCOMPARE(w[Feld::datum], QStringLiteral("12.03.  2024"));
    QCOMPARE(w.fach, QStringLiteral("Mathematik"));
    QCOMPARE(w.slider, 100);
}

void TestLetzteEingaben::vorbelegung_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("felder"); // e1..e6, lk, stufe, kurs, anzahl, fehlend, fach, datum
    QTest::addColumn<int>("intkv");
    QTest::addColumn<int>("slider");

    const QStringList beispielFelder{"2", "5", "8", "6", "3", "1", " KRÜ ", "10", "b ", "27",
                                     "2", "Mathematik", "12.03.2024"};
    const QString text = letzteEingabenText(beispiel());
    QTest::newRow("16 Zeilen, Blanks bleiben") << text << beispielFelder << 0 << 100;
    QTest::newRow("15 Zeilen ohne Logo")
        << text.left(text.lastIndexOf(u'\n')) << beispielFelder << 0 << 100;
    QTest::newRow("17. Zeile ignoriert") << text + "\n" << beispielFelder << 0 << 100;
    QTest::newRow("viele Zeilen danach") << text + "\nx\ny\nz" << beispielFelder << 0 << 100;
    QString crlf = text;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    QTest::newRow("CR LF") << crlf << beispielFelder << 0 << 100;
    QString cr = text;
    cr.replace(u'\n', u'\r');
    QTest::newRow("nur CR") << cr << beispielFelder << 0 << 100;
    QString gemischt = text;
    gemischt.replace(QStringLiteral("\n5\n"), QStringLiteral("\r5\r\n"));
    QTest::newRow("gemischt") << gemischt << beispielFelder << 0 << 100;

    const auto mitZeile = [&](int nr, const QString &inhalt) {
        QStringList zeilen = text.split(u'\n');
        zeilen[nr - 1] = inhalt;
        return zeilen.join(u'\n');
    };
    QTest::newRow("Zeile 14 ist 1: weiss") << mitZeile(14, "1") << beispielFelder << 1 << 100;
    QTest::newRow("Zeile 14 ' 1': schwarz") << mitZeile(14, " 1") << beispielFelder << 0 << 100;
    QTest::newRow("Zeile 14 leer: schwarz") << mitZeile(14, "") << beispielFelder << 0 << 100;
    QTest::newRow("Zeile 14 2: schwarz") << mitZeile(14, "2") << beispielFelder << 0 << 100;
    QTest::newRow("Faktor 0.3 wird 50") << mitZeile(15, "0.3") << beispielFelder << 0 << 50;
    QTest::newRow("Faktor -5 wird 50") << mitZeile(15, "-5") << beispielFelder << 0 << 50;
    QTest::newRow("Faktor 9999 wird 200") << mitZeile(15, "9999") << beispielFelder << 0 << 200;
    QTest::newRow("Faktor 1.234 gerundet") << mitZeile(15, "1.234") << beispielFelder << 0 << 123;
    QTest::newRow("Faktor 2 ohne Punkt") << mitZeile(15, "2") << beispielFelder << 0 << 200;

    QStringList fremd = beispielFelder;
    fremd[11] = "Hauswirtschaft";
    fremd[0] = "sieben";
    QTest::newRow("unbekanntes Fach, Text als Note")
        << mitZeile(12, "Hauswirtschaft").replace(QStringLiteral("2\n5"), QStringLiteral("sieben\n5"))
        << fremd << 0 << 100;
}

void TestLetzteEingaben::vorbelegung()
{
    QFETCH(QString, text);
    QFETCH(QStringList, felder);
    QFETCH(int, intkv);
    QFETCH(int, slider);
    const std::optional<Rohwerte> r = ::vorbelegung(text, heute);
    QVERIFY(r);
    const Rohwerte &w = *r;
    const QStringList ist{w[Feld::note1], w[Feld::note2], w[Feld::note3],  w[Feld::note4], w[Feld::note5],
                          w[Feld::note6], w[Feld::lk],    w[Feld::stufe],  w[Feld::kurs],  w[Feld::anzahl],
                          w[Feld::fehlend], w.fach,       w[Feld::datum]};
    QCOMPARE(ist, felder);
    QCOMPARE(w.intkv, intkv);
    QCOMPARE(w.slider, slider);
    QCOMPARE(w[Feld::datumFormular], QStringLiteral("18.12.2026"));
    QCOMPARE(w[Feld::logo], QStringLiteral("logo.gif"));
}

void TestLetzteEingaben::unbrauchbar_data()
{
    QTest::addColumn<QString>("text");
    const QStringList zeilen = letzteEingabenText(beispiel()).split(u'\n');
    QTest::newRow("leer") << QString();
    QTest::newRow("3 Zeilen") << zeilen.mid(0, 3).join(u'\n');
    QTest::newRow("14 Zeilen") << zeilen.mid(0, 14).join(u'\n');
    QTest::newRow("1 MB in einer Zeile") << QString(1 << 20, u'x');
    for (const char *faktor : {"abc", "1e400", "nan", "inf", "1,5", "", " "}) {
        QStringList z = zeilen;
        z[14] = QString::fromLatin1(faktor);
        QTest::newRow(qPrintable(QStringLiteral("Zeile 15 '%1'").arg(faktor))) << z.join(u'\n');
    }
}

void TestLetzteEingaben::unbrauchbar()
{
    QFETCH(QString, text);
    QVERIFY(!::vorbelegung(text, heute));
}

void TestLetzteEingaben::laden()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(letzteEingabenDatei);

    QCOMPARE(ladeLetzteEingaben(dir.path(), heute), std::optional<QString>(ersterStartText(heute)));
    QVERIFY(!QFile::exists(pfad)); // the first-start text is never written

    QVERIFY(schreibe(pfad, "2\r\n5\r\nÄ"));
    QCOMPARE(ladeLetzteEingaben(dir.path(), heute), std::optional<QString>("2\r\n5\r\nÄ"));

    QVERIFY(schreibe(pfad, "2\n\xff\xfe\n5")); // not UTF-8: Windows-1252
    QCOMPARE(ladeLetzteEingaben(dir.path(), heute), std::optional<QString>(QStringLiteral("2\nÿþ\n5")));
    QCOMPARE(lies(pfad), QByteArray("2\n\xff\xfe\n5")); // left as it was

    QVERIFY(QFile::remove(pfad));
    QVERIFY(QDir(dir.path()).mkdir(letzteEingabenDatei));
    QString grund;
    QCOMPARE(ladeLetzteEingaben(dir.path(), heute, &grund), std::nullopt);
    QCOMPARE(grund, QStringLiteral("Ist ein Ordner"));
}

void TestLetzteEingaben::unlesbar_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("grund");

    QTest::newRow("UTF-16 mit ungerader Länge") << QByteArray("\xff\xfe" "2\0\n", 5) << QStringLiteral("Zeichen ungültig");
    QTest::newRow("größer als 1 MB") << QByteArray(letzteEingabenGrenze + 1, '1') << QStringLiteral("Datei zu groß");
}

// A file that is there but can't be read gives no text and says why; it stays as it was.
void TestLetzteEingaben::unlesbar()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, grund);
    QTemporaryDir dir;
    QVERIFY(schreibe(dir.filePath(letzteEingabenDatei), bytes));
    QString gesagt;
    QCOMPARE(ladeLetzteEingaben(dir.path(), heute, &gesagt), std::nullopt);
    QCOMPARE(gesagt, grund);
    QCOMPARE(lies(dir.filePath(letzteEingabenDatei)), bytes);
    QCOMPARE(lesefehlerMeldung(gesagt), QStringLiteral("Die letzten Eingaben konnten nicht gelesen werden (kalvoria.txt: %1). "
                                                       "Das Formular beginnt leer.").arg(grund));
}

void TestLetzteEingaben::zeichensatz_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("UTF-8 Umlaute") << QByteArray("M\xc3\xbcller\nKR\xc3\x9c") << QStringLiteral("Müller\nKRÜ");
    QTest::newRow("UTF-8 bleibt, auch wenn es 1252 sein könnte") << QByteArray("\xc3\xa4") << QStringLiteral("ä");
    QTest::newRow("1252 Umlaute") << QByteArray("M\xfcller\r\nKR\xdc\r\n\xdf") << QStringLiteral("Müller\r\nKRÜ\r\nß");
    QTest::newRow("1252 Euro und Anführungszeichen") << QByteArray("\x80 \x84x\x93 \x96")
                                                    << QStringLiteral("€ „x“ –");
    QTest::newRow("1252 obere Zeichen") << QByteArray("\x8a\x9a\x8e\x9e\x9f\x99")
                                        << QStringLiteral("ŠšŽžŸ™");
    QTest::newRow("1252 unbelegte Bytes wie unter Windows") << QByteArray("\x81\x8d\x8f\x90\x9d")
                                                           << QStringLiteral("\u0081\u008d\u008f\u0090\u009d");
    QTest::newRow("UTF-8 und 1252 gemischt: alles 1252") << QByteArray("\xc3\xa4\xe4")
                                                        << QStringLiteral("Ã¤ä");
    QTest::newRow("abgeschnittenes UTF-8") << QByteArray("a\xc3") << QStringLiteral("aÃ");
    QTest::newRow("Nullbyte") << QByteArray("a\0b", 3) << QString(QStringLiteral("a_b")).replace(u'_', QChar(0));
    // As Notepad saves "Unicode" and "Unicode big endian": a byte order mark, then UTF-16.
    QTest::newRow("UTF-16 LE wie Notepad") << QByteArray("\xff\xfe" "2\0\r\0\n\0K\0R\0\xdc\0", 14)
                                          << QStringLiteral("2\r\nKRÜ");
    QTest::newRow("UTF-16 BE wie Notepad") << QByteArray("\xfe\xff" "\0" "2\0\r\0\n\0K\0R\0\xdc", 14)
                                          << QStringLiteral("2\r\nKRÜ");
    QTest::newRow("UTF-16 LE mit €") << QByteArray("\xff\xfe\xac\x20", 4) << QStringLiteral("€");
    QTest::newRow("UTF-8 mit Bytereihenfolgemarke") << QByteArray("\xef\xbb\xbf" "K\xc3\xa4") << QStringLiteral("Kä");
}

void TestLetzteEingaben::zeichensatz()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(letzteEingabenAusBytes(bytes), std::optional<QString>(text));
    QTemporaryDir dir;
    QVERIFY(schreibe(dir.filePath(letzteEingabenDatei), bytes));
    QCOMPARE(ladeLetzteEingaben(dir.path(), heute), std::optional<QString>(text));
}

void TestLetzteEingaben::speichernErsetztGanz()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(letzteEingabenDatei);
    QVERIFY(schreibe(pfad, QByteArray(5000, 'x')));
    const QString text = letzteEingabenText(beispiel());
    QCOMPARE(speichereLetzteEingaben(dir.path(), alsTextdatei(text)), std::nullopt);
    QCOMPARE(lies(pfad), alsTextdatei(text));
    QVERIFY(!lies(pfad).endsWith('\n'));
    // UTF-8 with the system's own line breaks, each one of them.
    const QByteArray zeilenende = QSysInfo::kernelType() == u"winnt" ? "\r\n" : "\n";
    QCOMPARE(lies(pfad), text.toUtf8().replace("\n", zeilenende));
    QCOMPARE(lies(pfad).count(zeilenende), 15);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{letzteEingabenDatei});
}

void TestLetzteEingaben::speichernScheitertOhneSchaden()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(letzteEingabenDatei));
    const std::optional<QString> grund =
        speichereLetzteEingaben(dir.path(), alsTextdatei(letzteEingabenText(beispiel())));
    QVERIFY(grund);
    QVERIFY(!grund->isEmpty());
    QVERIFY(QFileInfo(dir.filePath(letzteEingabenDatei)).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestLetzteEingaben::nieUeberDerLesegrenze_data()
{
    QTest::addColumn<QString>("feld");   // the entry's label
    QTest::addColumn<qint64>("zuviel"); // bytes beyond the read limit the file would have
    const QStringList felder{u"Lehrkraft"_s, u"Klassenstufe"_s, u"Kurs"_s, u"Fach"_s, u"Datum der Arbeit"_s,
                             u"Logo (gif)"_s};
    for (const QString &feld : felder) {
        QTest::addRow("%s: genau an der Grenze", qPrintable(feld)) << feld << qint64(0);
        QTest::addRow("%s: ein Byte darüber", qPrintable(feld)) << feld << qint64(1);
    }
    QTest::newRow("Fach: zwei Bytes darüber") << u"Fach"_s << qint64(2);
}

void TestLetzteEingaben::nieUeberDerLesegrenze()
{
    QFETCH(QString, feld);
    QFETCH(qint64, zuviel);
    Abgabe a = beispiel();
    const std::map<QString, QString *> texte{{u"Lehrkraft"_s, &a.lk}, {u"Klassenstufe"_s, &a.stufe},
                                             {u"Kurs"_s, &a.kurs},     {u"Fach"_s, &a.fach},
                                             {u"Datum der Arbeit"_s, &a.datum}, {u"Logo (gif)"_s, &a.logo}};
    QString &text = *texte.at(feld);
    const qint64 ohne = alsTextdatei(letzteEingabenText(a)).size();
    text += QString(letzteEingabenGrenze + zuviel - ohne, u'x');
    QCOMPARE(alsTextdatei(letzteEingabenText(a)).size(), letzteEingabenGrenze + zuviel);

    QTemporaryDir dir;
    const QString pfad = dir.filePath(letzteEingabenDatei);
    QVERIFY(schreibe(pfad, "alter Inhalt"));
    const QByteArray datei = alsTextdatei(letzteEingabenText(a));
    const std::optional<QString> zuLang = zuLangFuerLetzteEingaben(a, datei);
    const std::optional<QString> grund = speichereLetzteEingaben(dir.path(), datei);
    if (zuviel > 0) {
        QCOMPARE(zuLang.value_or(QString()),
                 u"Der Text im Feld „%1“ ist zu lang: alle Eingaben zusammen dürfen höchstens 1 MB haben. "
                 "Bitte kürzen Sie ihn."_s.arg(feld));
        QCOMPARE(grund.value_or(QString()), u"größer als 1 MB"_s);
        QCOMPARE(lies(pfad), "alter Inhalt");
    } else {
        QCOMPARE(zuLang, std::nullopt);
        QCOMPARE(grund, std::nullopt);
        // What was written is read at the next start.
        const std::optional<QString> gelesen = ladeLetzteEingaben(dir.path(), heute);
        QVERIFY(gelesen);
        QCOMPARE(QString(*gelesen).replace(u"\r\n"_s, u"\n"_s), letzteEingabenText(a));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{letzteEingabenDatei});
}

QTEST_APPLESS_MAIN(TestLetzteEingaben)
#include "tst_letzteeingaben.moc"
