// SPDX-License-Identifier: GPL-3.0-or-later
#include "letzteeingaben.h"

#include "dateilesen.h"
#include "dateischreiben.h"
#include "formularfelder.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

QString datumText(QDate datum)
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

QString skalierungText(int slider)
{
    const int ganz = slider / 100;
    const int rest = slider % 100;
    if (rest == 0)
        return QStringLiteral("%1.0").arg(ganz);
    if (rest % 10 == 0)
        return QStringLiteral("%1.%2").arg(ganz).arg(rest / 10);
    return QStringLiteral("%1.%2").arg(ganz).arg(rest, 2, 10, QLatin1Char('0'));
}

QString ersterStartText(QDate heute)
{
    const QStringList zeilen{
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
        QString(), QString(), QString(), QString(),
        QStringLiteral("0"),
        QStringLiteral("BITTE DAS FACH AUSWÄHLEN"),
        datumText(heute),
        QStringLiteral("0"),
        QStringLiteral("1.0"),
        QStringLiteral("logo.gif"),
    };
    return zeilen.join(u'\n');
}

namespace {

// One value per line: a line break pasted into an entry would shift every later line. Only the
// characters the reader splits at go; everything else stays as typed.
QString ohneZeilentrenner(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

// Slider position for a stored scale factor, or none when the line is no decimal number.
std::optional<int> sliderAusText(const QString &zeile)
{
    static const QRegularExpression dezimal(
        QStringLiteral(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$)"));
    if (!dezimal.match(zeile).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double faktor = zeile.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(faktor))
        return std::nullopt;
    // Clamp before converting, so that a huge factor can't overflow the int.
    const double prozent = std::round(faktor * 100);
    return int(std::clamp(prozent, 50.0, 200.0));
}

// One line of the last-input file: how an accepted submission writes it, and how a start
// applies it to the form's fields (false when the line can't be applied). A line without the
// second is written only.
struct Zeile
{
    QString (*schreibe)(const Abgabe &);
    bool (*anwenden)(const QString &zeile, Rohwerte &);
};

template<std::size_t i>
QString note(const Abgabe &a)
{
    return QString::number(a.noten[i]);
}

template<QString Abgabe::*feld>
QString textVon(const Abgabe &a)
{
    return ohneZeilentrenner(a.*feld);
}

template<qint64 Abgabe::*feld>
QString zahlVon(const Abgabe &a)
{
    return QString::number(a.*feld);
}

template<Feld feld>
bool setzeText(const QString &zeile, Rohwerte &r)
{
    r[feld] = zeile;
    return true;
}

bool setzeFach(const QString &zeile, Rohwerte &r)
{
    r.fach = zeile;
    return true;
}

QString hintergrundVon(const Abgabe &a)
{
    return QString::number(a.intkv);
}

bool setzeHintergrund(const QString &zeile, Rohwerte &r)
{
    r.intkv = zeile == u"1" ? 1 : 0;
    return true;
}

QString skalierungVon(const Abgabe &a)
{
    return skalierungText(a.slider);
}

bool setzeSkalierung(const QString &zeile, Rohwerte &r)
{
    const std::optional<int> slider = sliderAusText(zeile);
    if (slider)
        r.slider = *slider;
    return slider.has_value();
}

constexpr std::array<Zeile, 16> zeilen{{
    {note<0>, setzeText<Feld::note1>},
    {note<1>, setzeText<Feld::note2>},
    {note<2>, setzeText<Feld::note3>},
    {note<3>, setzeText<Feld::note4>},
    {note<4>, setzeText<Feld::note5>},
    {note<5>, setzeText<Feld::note6>},
    {textVon<&Abgabe::lk>, setzeText<Feld::lk>},
    {textVon<&Abgabe::stufe>, setzeText<Feld::stufe>},
    {textVon<&Abgabe::kurs>, setzeText<Feld::kurs>},
    {zahlVon<&Abgabe::anzahl>, setzeText<Feld::anzahl>},
    {zahlVon<&Abgabe::fehlend>, setzeText<Feld::fehlend>},
    {textVon<&Abgabe::fach>, setzeFach},
    {textVon<&Abgabe::datum>, setzeText<Feld::datum>},
    {hintergrundVon, setzeHintergrund},
    {skalierungVon, setzeSkalierung},
    {textVon<&Abgabe::logo>, nullptr},
}};

// Every line up to the scale factor must be there for a text to be applied.
constexpr qsizetype mindestZeilen = 15;

} // namespace

QString letzteEingabenText(const Abgabe &abgabe)
{
    QStringList text;
    for (const Zeile &zeile : zeilen)
        text << zeile.schreibe(abgabe);
    return text.join(u'\n');
}

std::optional<Rohwerte> vorbelegung(const QString &text, QDate heute)
{
    QString einheitlich = text;
    einheitlich.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList gelesen = einheitlich.split(u'\n');
    if (gelesen.size() < mindestZeilen)
        return std::nullopt;

    Rohwerte werte;
    for (std::size_t i = 0; i < zeilen.size() && qsizetype(i) < gelesen.size(); ++i) {
        if (zeilen[i].anwenden && !zeilen[i].anwenden(gelesen[qsizetype(i)], werte))
            return std::nullopt;
    }
    werte[Feld::datumFormular] = datumText(heute);
    return werte;
}

std::optional<QString> ladeLetzteEingaben(const QString &verzeichnis, QDate heute, QString *grund)
{
    const GelesenDatei datei = leseDatei(QDir(verzeichnis).filePath(letzteEingabenDatei), letzteEingabenGrenze);
    if (datei.status == GelesenDatei::Status::Fehlt)
        return ersterStartText(heute);
    std::optional<QString> text;
    if (datei.gelesen())
        text = letzteEingabenAusBytes(datei.bytes);
    if (!text && grund)
        *grund = datei.gelesen() ? QStringLiteral("Zeichen ungültig") : datei.grund;
    return text;
}

QString lesefehlerMeldung(const QString &grund)
{
    return QStringLiteral("Die letzten Eingaben konnten nicht gelesen werden (%1: %2). Das Formular beginnt leer.")
            .arg(letzteEingabenDatei, grund);
}

QString keineLetztenEingaben()
{
    return QStringLiteral("unvollständig oder von Hand verändert");
}

std::optional<QString> letzteEingabenAusBytes(const QByteArray &bytes)
{
    // Notepad's "Unicode" and "Unicode big endian": UTF-16 after its byte order mark.
    const bool le = bytes.startsWith("\xff\xfe");
    if (le || bytes.startsWith("\xfe\xff")) {
        QStringDecoder utf16(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        // The decoder drops the byte order mark itself, and only that one.
        const QString text = utf16.decode(bytes);
        if (utf16.hasError() || bytes.size() % 2 != 0)
            return std::nullopt;
        return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Files that older versions and Windows editors wrote in the Windows code page.
    text.clear();
    text.reserve(bytes.size());
    for (const char zeichen : bytes)
        text += QChar(ausWindows1252(static_cast<unsigned char>(zeichen)));
    return text;
}

std::optional<QString> zuLangFuerLetzteEingaben(const Abgabe &abgabe, const QByteArray &datei)
{
    // Counted as written: a text read in Windows-1252 grows in UTF-8, a line break on Windows.
    if (datei.size() <= letzteEingabenGrenze)
        return std::nullopt;
    const std::array<std::pair<QString, const QString *>, 6> texte{{
        {feldname(formularfelder[std::size_t(Feld::lk)].beschriftung), &abgabe.lk},
        {feldname(formularfelder[std::size_t(Feld::stufe)].beschriftung), &abgabe.stufe},
        {feldname(formularfelder[std::size_t(Feld::kurs)].beschriftung), &abgabe.kurs},
        {QStringLiteral("Fach"), &abgabe.fach},
        {feldname(formularfelder[std::size_t(Feld::datum)].beschriftung), &abgabe.datum},
        {feldname(formularfelder[std::size_t(Feld::logo)].beschriftung), &abgabe.logo},
    }};
    const auto laengster = std::max_element(texte.begin(), texte.end(), [](const auto &a, const auto &b) {
        return a.second->toUtf8().size() < b.second->toUtf8().size();
    });
    return QStringLiteral("Der Text im Feld „%1“ ist zu lang: alle Eingaben zusammen dürfen höchstens 1 MB "
                          "haben. Bitte kürzen Sie ihn.")
            .arg(laengster->first);
}

std::optional<QString> speichereLetzteEingaben(const QString &verzeichnis, const QByteArray &datei)
{
    // The next start would refuse the file and with it every last input.
    if (datei.size() > letzteEingabenGrenze)
        return QStringLiteral("größer als 1 MB");
    return schreibeDatei(QDir(verzeichnis).filePath(letzteEingabenDatei), datei);
}
