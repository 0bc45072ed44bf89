// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateinamen.h"

#include <QDir>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

// File names from typed values: the examples, and that no value reaches outside the folder.
class TestDateinamen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: bild_data() fills a table first, then bild() runs once for
    // each row of it. A data slot without its partner of the same name would be tried as a test of
    // its own.
    void bild_data();
    void bild();
    void formular_data();
    void formular();
    void bleibtImOrdner_data();
    void bleibtImOrdner();
    void windowsNamen_data();
    void windowsNamen();
    void gekuerzt_data();
    void gekuerzt();
    void gekuerztInJederSchrift_data();
    void gekuerztInJederSchrift();
};

void TestDateinamen::bild_data()
{
    QTest::addColumn<QString>("ueberschr");
    QTest::addColumn<QString>("datei");

    // Spaces become underscores, while brackets, dots and digits pass through, so the date stays
    // readable in the name.
    QTest::newRow("mit Datum") << u"Mathematik 10 b (12.03.2024) KRÜ"_s
                               << u"Mathematik_10_b_(12.03.2024)_KRÜ.png"_s;
    QTest::newRow("ohne Datum") << u"Mathematik 10 b KRÜ"_s << u"Mathematik_10_b_KRÜ.png"_s;
    // The seven underscores of the subject stay, and the space after them adds the eighth.
    QTest::newRow("Platzhalter gibt acht Unterstriche")
            << u"_______ 10 b (12.03.2024) KRÜ"_s << u"________10_b_(12.03.2024)_KRÜ.png"_s;
    QTest::newRow("Umlaute bleiben") << u"Französisch 9 c Hb"_s << u"Französisch_9_c_Hb.png"_s;
    QTest::newRow("Datum aus einem Leerzeichen") << u"Chemie 9 c ( ) Hb"_s << u"Chemie_9_c_(_)_Hb.png"_s;
    // A slash or backslash turns into a hyphen, unlike the other forbidden characters, which turn
    // into underscores.
    QTest::newRow("Schrägstrich im Fach") << u"Sorbisch/Wendisch 7 a Ko"_s << u"Sorbisch-Wendisch_7_a_Ko.png"_s;
    QTest::newRow("Rückstrich") << u"Kunst 5\\6 a Ko"_s << u"Kunst_5-6_a_Ko.png"_s;
    // Replacement goes character by character and runs are not merged: colon, space and quote
    // before "Lyrik" give three underscores, and the eight characters after it give eight.
    QTest::newRow("verbotene Zeichen") << u"Deutsch 8 a: \"Lyrik\" <*?|> Ko"_s
                                       << u"Deutsch_8_a___Lyrik________Ko.png"_s;
    QTest::newRow("Steuerzeichen") << u"Musik\t8\na\u0001\u007F\u0085Ko"_s << u"Musik_8_a___Ko.png"_s;
    // U+202E reverses the display order of what follows, so "gnp.exe" would be shown as "exe.png".
    // It becomes an underscore, next to the one for the space.
    QTest::newRow("Richtungszeichen: kein …gnp.exe") << u"Musik 8 a \u202Egnp.exe"_s << u"Musik_8_a__gnp.exe.png"_s;
    // Twelve invisible characters and one space give thirteen underscores. None is dropped
    // silently.
    QTest::newRow("Format- und Trennzeichen") << u"M\u200E\u200F\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069\uFEFF\u00AD 8 a Ko"_s
                                              << u"M_____________8_a_Ko.png"_s;
    QTest::newRow("Zeilen- und Absatztrenner") << u"Musik\u20288\u2029a Ko"_s << u"Musik_8_a_Ko.png"_s;
    // U+E0001 takes two UTF-16 units but must give a single underscore, so the replacement has to
    // go by code points and not by QChar.
    QTest::newRow("Formatzeichen jenseits der BMP") << u"Musik 8 a\U000E0001Ko"_s << u"Musik_8_a_Ko.png"_s;
    QTest::newRow("Emoji bleibt") << u"Musik 8 a 😀"_s << u"Musik_8_a_😀.png"_s;
    QTest::newRow("geschütztes Leerzeichen bleibt") << u"Musik\u00A08 a Ko"_s << u"Musik\u00A08_a_Ko.png"_s;
    QTest::newRow("Gerätename CON") << u"CON"_s << u"CON_.png"_s;
    QTest::newRow("Gerätename klein") << u"nul"_s << u"nul_.png"_s;
    QTest::newRow("Gerätename gemischt") << u"Aux"_s << u"Aux_.png"_s;
    QTest::newRow("Gerätename PRN") << u"PRN"_s << u"PRN_.png"_s;
    QTest::newRow("COM1") << u"COM1"_s << u"COM1_.png"_s;
    QTest::newRow("lpt9") << u"lpt9"_s << u"lpt9_.png"_s;
    QTest::newRow("COM hochgestellt") << u"COM\u00B9"_s << u"COM\u00B9_.png"_s;
    // Windows looks at the part before the first dot, so the underscore goes behind "CON" and not
    // at the end of the name.
    QTest::newRow("Gerätename mit Punkt") << u"CON.x"_s << u"CON_.x.png"_s;
    QTest::newRow("COM0 ist frei") << u"COM0"_s << u"COM0.png"_s;
    QTest::newRow("COM10 ist frei") << u"COM10"_s << u"COM10.png"_s;
    QTest::newRow("CONSOLE ist frei") << u"CONSOLE"_s << u"CONSOLE.png"_s;
    QTest::newRow("Gerätename nicht am Anfang") << u"Musik.CON"_s << u"Musik.CON.png"_s;
    // Only the leading dot is replaced. The second one is no longer at the end once ".png" follows
    // it, which gives "_." plus ".png".
    QTest::newRow("Überschrift aus Punkten") << u".."_s << u"_..png"_s;
    QTest::newRow("leere Überschrift: kein verstecktes .png") << QString() << u"_.png"_s;
    // The leading dot becomes an underscore, so the name begins with "_CON", which is no device
    // name, and no second underscore is added.
    QTest::newRow("Gerätename nach dem Punkt am Anfang") << u".CON"_s << u"_CON.png"_s;
}

void TestDateinamen::bild()
{
    QFETCH(QString, ueberschr);
    QFETCH(QString, datei);
    QCOMPARE(bildDateiname(ueberschr), datei);
}

void TestDateinamen::formular_data()
{
    QTest::addColumn<QString>("fach");
    QTest::addColumn<QString>("stufe");
    QTest::addColumn<QString>("kurs");
    QTest::addColumn<QString>("datei");

    // "Formular" and the three values are joined with single underscores.
    QTest::newRow("Beispiel") << u"Mathematik"_s << u"10"_s << u"b"_s << u"Formular_Mathematik_10_b.pdf"_s;
    QTest::newRow("Platzhalter gibt neun Unterstriche")
            << u"_______"_s << u"10"_s << u"b"_s << u"Formular_________10_b.pdf"_s;
    QTest::newRow("Umlaute bleiben") << u"Französisch"_s << u"9"_s << u"c"_s
                                     << u"Formular_Französisch_9_c.pdf"_s;
    QTest::newRow("Schrägstrich im Fach") << u"Sorbisch/Wendisch"_s << u"7"_s << u"a"_s
                                          << u"Formular_Sorbisch-Wendisch_7_a.pdf"_s;
    // Just the slashes change, so "../../x" becomes "..-..-x". The dots may stay because they are
    // neither at the start of the name nor a path part of their own.
    QTest::newRow("Pfad in der Stufe") << u"Kunst"_s << u"../../x"_s << u"a"_s
                                       << u"Formular_Kunst_..-..-x_a.pdf"_s;
    // Spaces inside the values stay here, whereas bildDateiname() turns them into underscores.
    QTest::newRow("Leerzeichen bleiben") << u"Kunst"_s << u"10 "_s << u"b c"_s
                                         << u"Formular_Kunst_10 _b c.pdf"_s;
    // The three joining underscores remain even when there is nothing between them.
    QTest::newRow("leere Werte") << QString() << QString() << QString() << u"Formular___.pdf"_s;
}

void TestDateinamen::formular()
{
    QFETCH(QString, fach);
    QFETCH(QString, stufe);
    QFETCH(QString, kurs);
    QFETCH(QString, datei);
    QCOMPARE(formularDateiname(fach, stufe, kurs), datei);
}

void TestDateinamen::bleibtImOrdner_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("../../x") << u"../../x"_s;
    QTest::newRow("..") << u".."_s;
    QTest::newRow(".") << u"."_s;
    QTest::newRow("leer") << QString();
    QTest::newRow("absoluter Pfad") << u"/etc/passwd"_s;
    QTest::newRow("Windows-Pfad") << u"C:\\Windows\\x"_s;
    // The _s literal takes its length from the compiler, so the string keeps the NUL and has three
    // characters instead of ending after "a".
    QTest::newRow("NUL") << u"a\u0000b"_s;
    // Were the line break simply dropped, ".." would be left, so the dots have to be checked on
    // the finished name.
    QTest::newRow("Zeilenumbruch") << u"..\n"_s;
    QTest::newRow("CON") << u"CON"_s;
    QTest::newRow("nul.png") << u"nul.png"_s;
    QTest::newRow("COM9 .pdf") << u"COM9 .pdf"_s;
    QTest::newRow("Punkt am Ende") << u"a."_s;
    QTest::newRow("Leerzeichen am Ende") << u"a "_s;
    QTest::newRow("Punkte und Leerzeichen") << u". . ."_s;
}

// Checks properties of the result rather than exact names, so a row can be added here without
// working out its expected name.
void TestDateinamen::bleibtImOrdner()
{
    QFETCH(QString, name);
    const QString sicher = sichererDateiname(name);
    QVERIFY(!sicher.isEmpty());
    QVERIFY(sicher != u"." && sicher != u"..");
    QVERIFY2(!sicher.startsWith(u'.'), qPrintable(sicher));
    for (const QChar zeichen : sicher) {
        QVERIFY2(!u"/\\:*?\"<>|"_s.contains(zeichen), qPrintable(sicher));
        QVERIFY2(zeichen.category() != QChar::Other_Control, qPrintable(sicher));
    }
    // The folder need not exist, since only paths are computed. QDir::filePath() returns an
    // absolute name unchanged, so an untouched "/etc/passwd" would show up here with "/etc" as its
    // folder. Making both sides absolute gives them the same drive on Windows.
    const QDir ordner(u"/ordner"_s);
    QCOMPARE(QFileInfo(ordner.filePath(sicher)).absolutePath(), QFileInfo(ordner.path()).absoluteFilePath());
    // What Windows would strip or take for a device.
    QVERIFY2(!sicher.endsWith(u'.') && !sicher.endsWith(u' '), qPrintable(sicher));
    // The device name is compared without its extension, surrounding spaces and case: an unchanged
    // "COM9 .pdf" would give "COM9" and fail below.
    const QString stamm = sicher.section(u'.', 0, 0).trimmed().toUpper();
    QVERIFY2(!QStringList({u"CON"_s, u"PRN"_s, u"AUX"_s, u"NUL"_s}).contains(stamm), qPrintable(sicher));
    // Exactly four characters with a last digit from 1 to 9 count as a port, so COM0 and COM10
    // pass. isDigit() is false for superscript digits, whose rows are in the tables with exact
    // names.
    QVERIFY2(!(stamm.size() == 4 && (stamm.startsWith(u"COM"_s) || stamm.startsWith(u"LPT"_s)) && stamm.at(3).isDigit()
               && stamm.at(3) != u'0'),
             qPrintable(sicher));
}

void TestDateinamen::windowsNamen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sicher");

    QTest::newRow("CON") << u"CON"_s << u"CON_"_s;
    QTest::newRow("con.txt") << u"con.txt"_s << u"con_.txt"_s;
    QTest::newRow("PRN mit zwei Endungen") << u"PRN.tar.gz"_s << u"PRN_.tar.gz"_s;
    QTest::newRow("AUX") << u"aUx.pdf"_s << u"aUx_.pdf"_s;
    QTest::newRow("NUL") << u"NUL"_s << u"NUL_"_s;
    QTest::newRow("COM1 bis COM9") << u"com5.png"_s << u"com5_.png"_s;
    QTest::newRow("LPT1 bis LPT9") << u"LPT1"_s << u"LPT1_"_s;
    QTest::newRow("LPT hochgestellt") << u"LPT\u00B3.pdf"_s << u"LPT\u00B3_.pdf"_s;
    // The underscore follows the device name directly, before the space, so that the trimmed stem
    // becomes "CON_".
    QTest::newRow("Leerzeichen vor der Endung") << u"CON .png"_s << u"CON_ .png"_s;
    QTest::newRow("COM0 frei") << u"COM0.png"_s << u"COM0.png"_s;
    QTest::newRow("LPT10 frei") << u"LPT10"_s << u"LPT10"_s;
    QTest::newRow("CONX frei") << u"CONX.png"_s << u"CONX.png"_s;
    QTest::newRow("Endung CON frei") << u"x.CON"_s << u"x.CON"_s;
    QTest::newRow("Punkt am Ende") << u"abc."_s << u"abc_"_s;
    QTest::newRow("Leerzeichen am Ende") << u"abc "_s << u"abc_"_s;
    // Trailing dots and spaces are replaced as a whole run: changing just the last one would leave
    // "a. _" with the others still there.
    QTest::newRow("Punkte und Leerzeichen am Ende") << u"a. ."_s << u"a___"_s;
    // The order of steps shows here: replacing the trailing dot already gives "NUL_", which is no
    // device. With the device check first, the result would be "NUL__".
    QTest::newRow("NUL mit Punkt am Ende") << u"NUL."_s << u"NUL_"_s;
    QTest::newRow(".") << u"."_s << u"_"_s;
    QTest::newRow("..") << u".."_s << u"__"_s;
    QTest::newRow("...") << u"..."_s << u"___"_s;
    QTest::newRow("Punkt am Anfang: nicht versteckt") << u".abc"_s << u"_abc"_s;
    // At the start a single underscore is enough to keep the file from being hidden, so the second
    // dot stays.
    QTest::newRow("Punkte am Anfang") << u"..abc"_s << u"_.abc"_s;
    QTest::newRow("Punkt in der Mitte bleibt") << u"a.bc"_s << u"a.bc"_s;
}

void TestDateinamen::windowsNamen()
{
    QFETCH(QString, name);
    QFETCH(QString, sicher);
    QCOMPARE(sichererDateiname(name), sicher);
    // Safe names stay as they are.
    QCOMPARE(sichererDateiname(sicher), sicher);
}

void TestDateinamen::gekuerzt_data()
{
    QTest::addColumn<QString>("ueberschr");
    QTest::addColumn<QString>("datei");

    // 196 bytes plus the four of ".png" make exactly 200, the longest name that is kept whole.
    const QString x196(196, u'x');
    QTest::newRow("200 Bytes bleiben") << x196 << x196 + u".png"_s;
    QTest::newRow("201 Bytes: ein Zeichen weniger") << x196 + u"y"_s << x196 + u".png"_s;
    QTest::newRow("300 Bytes") << QString(296, u'x') << x196 + u".png"_s;
    // "ä" has two bytes: 98 of them fill 196; a cut inside the 99th would break the name.
    QTest::newRow("Umlaute") << QString(150, u'ä') << QString(98, u'ä') + u".png"_s;
    // One "x" and 97 umlauts make 195 bytes. Another umlaut would need 197, so one byte stays
    // unused.
    QTest::newRow("ein Byte zu viel für das Umlaut") << u"x"_s + QString(150, u'ä')
                                                     << u"x"_s + QString(97, u'ä') + u".png"_s;
    // 49 emoji of four bytes each fill the 196 bytes exactly.
    QTest::newRow("Emoji, vier Bytes") << QString::fromUcs4(U"\U0001F600").repeated(60)
                                       << QString::fromUcs4(U"\U0001F600").repeated(49) + u".png"_s;
    // Each "e" with its combining accent takes three bytes. Two plus 64 times three is 194, and
    // the 65th pair would reach 197. The spare two bytes must not be filled with an "e" that has
    // lost its accent.
    QTest::newRow("Akzent bleibt bei seinem Buchstaben") << u"xx"_s + u"e\u0301"_s.repeated(80)
                                                         << u"xx"_s + u"e\u0301"_s.repeated(64) + u".png"_s;
    // One letter with 200 accents is one character of 401 bytes: nothing of it fits.
    QTest::newRow("erstes Zeichen zu lang") << u"e"_s + QString(200, u'\u0301') << u"_.png"_s;
    // The order matters for the length rule only in that the cut sees underscores: cutting first
    // could leave trailing spaces.
    QTest::newRow("Blanks werden vor dem Kürzen zu _") << QString(250, u' ') << QString(196, u'_') + u".png"_s;
}

void TestDateinamen::gekuerzt()
{
    QFETCH(QString, ueberschr);
    QFETCH(QString, datei);
    QCOMPARE(bildDateiname(ueberschr), datei);
    QCOMPARE(bildDateiname(ueberschr), datei); // the same name every time
    QVERIFY(datei.toUtf8().size() <= maxDateinameBytes);
    const QString lang(300, u'k');
    // "Formular_Chemie_" has 16 bytes and ".pdf" four, which leaves 180 for the level. The course
    // falls away, but the extension stays.
    QCOMPARE(formularDateiname(u"Chemie"_s, lang, u"b"_s), u"Formular_Chemie_"_s + QString(180, u'k') + u".pdf"_s);
}

// Letters of these scripts followed by emoji: Qt's boundary finder reports boundaries inside
// the emoji's surrogate pairs there, so a cut must still fall between two code points.
void TestDateinamen::gekuerztInJederSchrift_data()
{
    QTest::addColumn<QString>("buchstabe");

    // Letters of these scripts take three bytes each in UTF-8 and emoji four, so the 200-byte
    // limit falls at changing places inside the repeated pattern.
    QTest::newRow("Tamil") << u"தமி"_s;
    QTest::newRow("Devanagari") << u"कवि"_s;
    QTest::newRow("Bengali") << u"বাং"_s;
    QTest::newRow("Telugu") << u"తెలు"_s;
    QTest::newRow("Malayalam") << u"മല"_s;
    QTest::newRow("Sinhala") << u"සිං"_s;
    QTest::newRow("Kannada") << u"ಕನ್ನ"_s;
    QTest::newRow("Thai") << u"ไทย"_s;
}

void TestDateinamen::gekuerztInJederSchrift()
{
    QFETCH(QString, buchstabe);
    // One to three emoji per group shift the cut. Even the shortest text, two Malayalam letters
    // and one emoji, has 10 bytes times 40, so shortening is needed in each case.
    for (int emoji = 1; emoji <= 3; ++emoji) {
        const QString ueberschr = (buchstabe + QString::fromUcs4(U"\U0001F600").repeated(emoji)).repeated(40);
        const QString datei = bildDateiname(ueberschr);
        QVERIFY2(datei.toUtf8().size() <= maxDateinameBytes, qPrintable(QString::number(datei.toUtf8().size())));
        // Without this lower bound, a cut that threw away nearly the whole text would pass too.
        QVERIFY(datei.toUtf8().size() > maxDateinameBytes - 40);
        QVERIFY(datei.endsWith(u".png"_s));
        const QString stamm = datei.chopped(4);
        // Nothing in these texts needs replacing, so the stem without ".png" must be an untouched
        // beginning of the heading.
        QVERIFY(ueberschr.startsWith(stamm));
        QVERIFY2(stamm.isEmpty() || !stamm.back().isHighSurrogate(), "Schnitt in einem Ersatzpaar");
        // A lone surrogate cannot be written as UTF-8 and would come back as a replacement
        // character, so the round trip finds half an emoji anywhere in the name.
        QCOMPARE(QString::fromUtf8(datei.toUtf8()), datei);
        QCOMPARE(bildDateiname(ueberschr), datei);
    }
}

// The tests only work on strings and paths, so they run without an application object.
QTEST_APPLESS_MAIN(TestDateinamen)
#include "tst_dateinamen.moc"
