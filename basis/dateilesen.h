// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Reads one of the program's input files without ever blocking or running out of memory:
// only a regular file within its size limit is read, a FIFO, device, directory or socket never.
struct GelesenDatei
{
    enum class Status { Gelesen, Fehlt, Unlesbar };
    Status status = Status::Unlesbar;
    QByteArray bytes;
    QString grund; // why it is Unlesbar, in German ("Zugriff verweigert")

    bool gelesen() const { return status == Status::Gelesen; }
};

inline GelesenDatei unlesbar(const QString &grund)
{
    return {GelesenDatei::Status::Unlesbar, {}, grund};
}

inline constexpr qint64 kibibyte = 1024;
inline constexpr qint64 mebibyte = 1024 * kibibyte;

// Fehlt only when no entry of that name exists (a dangling link exists: Unlesbar).
GelesenDatei leseDatei(const QString &pfad, qint64 grenze);
