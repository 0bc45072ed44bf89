// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "abgabe.h"
#include "formularfelder.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <optional>

// The form's fields as the teacher typed them: what a submission reads and what a
// stored last-input text fills in. The text entries stand at their number in Feld.
struct Rohwerte
{
    Rohwerte() { (*this)[Feld::logo] = QStringLiteral("logo.gif"); }

    QString &operator[](Feld feld) { return eintraege[std::size_t(feld)]; }
    const QString &operator[](Feld feld) const { return eintraege[std::size_t(feld)]; }

    std::array<QString, feldzahl> eintraege;
    QString fach;
    int slider = 100;
    int intkv = 0;
};

inline const QString letzteEingabenDatei = QStringLiteral("kalvoria.txt");

// DD.MM.YYYY, zero-padded.
QString datumText(QDate datum);

// The slider's value / 100 in the shortest form with at least one decimal: 100 → "1.0", 57 → "0.57".
QString skalierungText(int slider);

// The text a first start uses when no last-input file exists.
QString ersterStartText(QDate heute);

// The 16 lines of the last-input file for an accepted submission, joined by "\n".
QString letzteEingabenText(const Abgabe &abgabe);

// Splits a stored text into the form's fields; the form date becomes today's date.
// No result for a text of fewer than 15 lines or whose line 15 is no decimal number.
std::optional<Rohwerte> vorbelegung(const QString &text, QDate heute);

// A last-input file bigger than any the program writes is not read at all.
inline constexpr qint64 letzteEingabenGrenze = 1024 * 1024;

// Reads the last-input file in `verzeichnis`: its text, the first-start text when there is
// none, or no result when it exists but can't be read or isn't a regular file of at most
// letzteEingabenGrenze bytes; `grund`, when given, then tells why in German.
std::optional<QString> ladeLetzteEingaben(const QString &verzeichnis, QDate heute, QString *grund = nullptr);

// The text of the file's bytes: UTF-16 after its byte order mark (Notepad's "Unicode"), UTF-8
// where they are valid UTF-8, otherwise Windows-1252. No result for UTF-16 that isn't valid.
std::optional<QString> letzteEingabenAusBytes(const QByteArray &bytes);

// What the form's message line says at start when the last inputs could not be read.
QString lesefehlerMeldung(const QString &grund);

// The reason for a text that is there but not the last inputs (too few lines, no scale factor).
QString keineLetztenEingaben();

// The German message that refuses a submission whose last-input file, `datei` (the bytes
// alsTextdatei makes of its letzteEingabenText), would be bigger than letzteEingabenGrenze, so
// that the next start could not read it: it names the text field with the most bytes. Nothing
// when the file fits.
std::optional<QString> zuLangFuerLetzteEingaben(const Abgabe &abgabe, const QByteArray &datei);

// Replaces the last-input file whole or not at all with `datei`, a text as alsTextdatei makes
// it (UTF-8 with the system's line breaks); bytes beyond letzteEingabenGrenze are not written.
// On failure gives the German reason.
std::optional<QString> speichereLetzteEingaben(const QString &verzeichnis, const QByteArray &datei);
