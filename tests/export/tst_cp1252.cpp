// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1252.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The bytes that the WinAnsi-encoded Helvetica gets for a text.
class TestCp1252 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zeichen_data();
    void zeichen();
    void ganzerObererBereich();
    void jedesZeichenEinDruckbaresByte();
};

void TestCp1252::zeichen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ASCII") << u"Mathematik 10 b (12.03.2024)"_s << "Mathematik 10 b (12.03.2024)"_ba;
    QTest::newRow("Umlaute und ß") << u"äöüÄÖÜß"_s << "\xE4\xF6\xFC\xC4\xD6\xDC\xDF"_ba;
    // The literal is split after \xE4 because a hex escape swallows all hex digits that follow,
    // here the "da" of "dagogik".
    QTest::newRow("Fächer der Liste") << u"Französisch Hebräisch Pädagogik Türkisch"_s
                                      << "Franz\xF6sisch Hebr\xE4isch P\xE4" "dagogik T\xFCrkisch"_ba;
    QTest::newRow("Latin-1 bis ÿ") << u"\u00A0é¿ÿ"_s << "\xA0\xE9\xBF\xFF"_ba;
    QTest::newRow("Anführungszeichen") << u"„KRÜ“ ‚x‘ ”’"_s << "\x84KR\xDC\x93 \x82x\x91 \x94\x92"_ba;
    QTest::newRow("Euro und Striche") << u"5 € – — … •"_s << "5 \x80 \x96 \x97 \x85 \x95"_ba;
    // Three characters, two outcomes: the Ł has a Latin base letter and becomes L, the others
    // become one "?" each.
    QTest::newRow("außerhalb von CP1252") << u"Ł中Ω"_s << "L??"_ba;
    QTest::newRow("Name mit ı, ł und ę") << u"Yıldız-Łęcka"_s << "Yildiz-Lecka"_ba;
    QTest::newRow("Akzente ohne CP1252-Form") << u"ę ś č ğ ő Ő ń ř ů ā ĩ İ ệ"_s
                                              << "e s c g o O n r u a i I e"_ba;
    QTest::newRow("Buchstaben ohne Zerlegung") << u"ı ł Ł đ Đ ħ Ħ ŀ Ŀ"_s << "i l L d D h H l L"_ba;
    QTest::newRow("CP1252-Buchstaben bleiben") << u"ä é š Ž Œ € ß ø Ð þ"_s
                                               << "\xE4 \xE9 \x9A \x8E \x8C \x80 \xDF \xF8 \xD0 \xFE"_ba;
    // A letter and its mark are composed first: e with U+0301 is é and has a byte. With U+0328 it
    // is ę, which CP1252 lacks, so the bare e remains. Nothing composes with q, and its mark is
    // dropped.
    QTest::newRow("Akzent als eigenes Zeichen") << u"e\u0301 s\u030C e\u0328 q\u0301"_s
                                                << "\xE9 \x9A e q"_ba;
    // With no character before it, the mark isn't dropped but replaced.
    QTest::newRow("Akzent am Anfang") << u"\u0301a"_s << "?a"_ba;
    QTest::newRow("ohne lateinische Form") << u"שלום 中文 Ωμέγα Юрий"_s << "???? ?? ????? ????"_ba;
    // ≠ decomposes into "=" and a stroke, but dropping the stroke would reverse its meaning; only
    // letters lose their marks.
    QTest::newRow("Zeichen mit Akzent, kein Buchstabe") << u"≠ ≮"_s << "? ?"_ba;
    // The emoji takes two UTF-16 units and still gives a single "?".
    QTest::newRow("Emoji ist ein Zeichen") << u"a😀b"_s << "a?b"_ba;
    QTest::newRow("einzelnes Ersatzzeichen") << QString(QChar(0xD83D)) + u"x"_s << "?x"_ba;
    QTest::newRow("Steuerzeichen") << u"a\tb\nc\u007Fd\u0081e"_s << "a?b?c?d?e"_ba;
    // The _s literal knows its length, so the text doesn't end at the NUL and the b after it is
    // checked too.
    QTest::newRow("NUL") << u"a\u0000b"_s << "a?b"_ba;
    QTest::newRow("leer") << QString() << QByteArray();
}

void TestCp1252::zeichen()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(nachCp1252(text), bytes);
}

void TestCp1252::ganzerObererBereich()
{
    // The 27 characters that CP1252 puts at 0x80 to 0x9F; the five gaps stay unassigned.
    const QString zeichen = u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"_s;
    const QByteArray erwartet = "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"
                                "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"_ba;
    QCOMPARE(nachCp1252(zeichen), erwartet);
    // A gap gives "?" and not the byte of the same number, which would have no character assigned.
    for (char16_t luecke : {u'\u0081', u'\u008D', u'\u008F', u'\u0090', u'\u009D'})
        QCOMPARE(nachCp1252(QString(QChar(luecke))), "?"_ba);
}

void TestCp1252::jedesZeichenEinDruckbaresByte()
{
    // Every code point after a sign that nothing composes with: a combining mark vanishes, everything else gives one
    // byte that Helvetica can print, and a letter becomes "?" only when it has no Latin form.
    int latein = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are halves of a UTF-16 pair and not characters; zeichen_data has a row for a
        // single one.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // The leading "#" gives a combining mark something to follow; at the start of the text it
        // would turn into "?" instead of vanishing.
        const QByteArray bytes = nachCp1252(u"#"_s + QString::fromUcs4(&c, 1));
        // One byte means the character was dropped, two mean "#" and its replacement; more would
        // break the rule of one byte per character.
        QVERIFY2(bytes.startsWith('#') && bytes.size() <= 2, qPrintable(QString::number(c, 16)));
        if (bytes.size() == 1)
            continue;
        // Without the cast, bytes from 0x80 on would be negative where char is signed and fail the
        // comparison with 0x20.
        const uchar b = uchar(bytes.at(1));
        QVERIFY2(b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90
                     && b != 0x9D,
                 qPrintable(QString::number(c, 16)));
        if (QChar::script(c) == QChar::Script_Latin && b != '?')
            ++latein;
    }
    // CP1252 alone prints about 120 Latin letters; with the accents dropped 571 print.
    QVERIFY2(latein >= 571, qPrintable(QString::number(latein)));
}

// The conversion works on strings alone, so no application object is created.
QTEST_APPLESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"
