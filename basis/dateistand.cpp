// SPDX-License-Identifier: GPL-3.0-or-later
#include "dateistand.h"

#include "dateifehler.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A writer paused in the middle of a file leaves it still, both passes alike. Only a file whose
// last change is this long ago is taken as it is; one changed just before is looked at again
// once that time has passed. A file of one page is written by one call, which a reader sees
// whole: it is taken at once, so a small file just written is read without waiting.
constexpr qint64 ruheNs = 100'000'000;
constexpr qsizetype seite = 4096;

enum class Lesen { Fertig, Geaendert, Fehler, ZuGross };

// The whole file from its start, never more than the limit plus one byte, as it may grow.
Lesen liesGanz(const Lesezugriff &zugriff, qint64 grenze, qint64 erwartet, QByteArray &bytes)
{
    bytes = QByteArray(qsizetype(erwartet) + 1, Qt::Uninitialized);
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == bytes.size()) {
            if (gelesen > grenze)
                return Lesen::ZuGross;
            bytes.resize(std::min<qsizetype>(grenze + 1, bytes.size() + 64 * kibibyte));
        }
        const std::optional<qint64> n = zugriff.lies(gelesen, bytes.data() + gelesen, bytes.size() - gelesen);
        if (!n)
            return Lesen::Fehler;
        if (*n == 0)
            break;
        gelesen += qsizetype(*n);
    }
    if (gelesen > grenze)
        return Lesen::ZuGross;
    bytes.truncate(gelesen);
    return Lesen::Fertig;
}

// Reads the file a second time against what the first pass got: a write between the two
// passes shows even where the file's times don't.
Lesen vergleiche(const Lesezugriff &zugriff, const QByteArray &bytes)
{
    static thread_local char block[64 * 1024];
    qsizetype stelle = 0;
    for (;;) {
        const std::optional<qint64> n = zugriff.lies(stelle, block, qint64(sizeof block));
        if (!n)
            return Lesen::Fehler;
        if (*n == 0)
            return stelle == bytes.size() ? Lesen::Fertig : Lesen::Geaendert;
        if (stelle + *n > bytes.size() || std::memcmp(block, bytes.constData() + stelle, size_t(*n)) != 0)
            return Lesen::Geaendert;
        stelle += qsizetype(*n);
    }
}

qint64 nsSeitAenderung(const Dateistand &stand)
{
    const qint64 jetzt = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    return std::clamp<qint64>(jetzt - std::max(stand.geschriebenNs, stand.geaendertNs), 0, ruheNs);
}

} // namespace

GelesenDatei leseGanzUndStill(const Lesezugriff &zugriff, const Dateistand &anfang, qint64 grenze)
{
    const QString lesefehler = grundText(Fehlergrund::lesefehler);
    Dateistand vorher = anfang;
    for (int versuch = 0; versuch < 2; ++versuch) {
        QByteArray bytes;
        const Lesen erster = liesGanz(zugriff, grenze, vorher.groesse, bytes);
        if (erster != Lesen::Fertig)
            return unlesbar(erster == Lesen::ZuGross ? grundText(Fehlergrund::dateiZuGross) : lesefehler);
        const Lesen zweiter = vergleiche(zugriff, bytes);
        std::optional<Dateistand> nachher = zugriff.stand();
        if (zweiter == Lesen::Fehler || !nachher)
            return unlesbar(lesefehler);
        if (zweiter == Lesen::Fertig && *nachher == vorher) {
            const qint64 seit = bytes.size() <= seite ? ruheNs : nsSeitAenderung(*nachher);
            if (seit < ruheNs) {
                std::this_thread::sleep_for(std::chrono::nanoseconds(ruheNs - seit));
                nachher = zugriff.stand();
                if (!nachher)
                    return unlesbar(lesefehler);
            }
            if (*nachher == vorher && (seit >= ruheNs || vergleiche(zugriff, bytes) == Lesen::Fertig))
                return {GelesenDatei::Status::Gelesen, bytes, {}};
        }
        if (nachher->groesse > grenze)
            return unlesbar(grundText(Fehlergrund::dateiZuGross));
        vorher = *nachher;
    }
    return unlesbar(grundText(Fehlergrund::wirdGeschrieben));
}
