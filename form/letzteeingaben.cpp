// SPDX-License-Identifier: GPL-3.0-or-later
#include "letzteeingaben.h"

#include "dateilesen.h"
#include "dateischreiben.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <cmath>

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

// One value per line: a line break pasted into an entry would shift every later line.
QString einzeilig(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

QString letzteEingabenText(const Abgabe &abgabe)
{
    QStringList zeilen;
    for (qint64 n : abgabe.noten)
        zeilen << QString::number(n);
    zeilen << einzeilig(abgabe.lk) << einzeilig(abgabe.stufe) << einzeilig(abgabe.kurs)
           << QString::number(abgabe.anzahl) << QString::number(abgabe.fehlend)
           << einzeilig(abgabe.fach) << einzeilig(abgabe.datum)
           << QString::number(abgabe.intkv)
           << skalierungText(abgabe.slider)
           << einzeilig(abgabe.logo);
    return zeilen.join(u'\n');
}

namespace {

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

} // namespace

std::optional<Rohwerte> vorbelegung(const QString &text, QDate heute)
{
    QString einheitlich = text;
    einheitlich.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList zeilen = einheitlich.split(u'\n');
    if (zeilen.size() < 15)
        return std::nullopt;
    const std::optional<int> slider = sliderAusText(zeilen[14]);
    if (!slider)
        return std::nullopt;

    Rohwerte werte;
    for (int i = 0; i < 6; ++i)
        werte.noten[i] = zeilen[i];
    werte.lk = zeilen[6];
    werte.stufe = zeilen[7];
    werte.kurs = zeilen[8];
    werte.anzahl = zeilen[9];
    werte.fehlend = zeilen[10];
    werte.fach = zeilen[11];
    werte.datum = zeilen[12];
    werte.datumFormular = datumText(heute);
    werte.intkv = zeilen[13] == u"1" ? 1 : 0;
    werte.slider = *slider;
    return werte;
}

std::optional<QString> ladeLetzteEingaben(const QString &verzeichnis, QDate heute)
{
    const GelesenDatei datei = leseDatei(QDir(verzeichnis).filePath(letzteEingabenDatei), letzteEingabenGrenze);
    if (datei.status == GelesenDatei::Status::Fehlt)
        return ersterStartText(heute);
    if (!datei.gelesen())
        return std::nullopt;
    return letzteEingabenAusBytes(datei.bytes);
}

std::optional<QString> letzteEingabenAusBytes(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> speichereLetzteEingaben(const QString &verzeichnis, const QString &txt)
{
    return schreibeDatei(QDir(verzeichnis).filePath(letzteEingabenDatei), txt.toUtf8());
}
