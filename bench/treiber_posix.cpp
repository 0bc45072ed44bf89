// SPDX-License-Identifier: GPL-3.0-or-later
#include "treiber.h"

#include "messung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kindFristMs = 300000;

// The targets, each on the ratio of a figure's median to its floor's.
constexpr double zielStart = 1.25;
constexpr double zielErsteAnzeige = 2.2;
constexpr double zielWeitereAnzeige = 1.6;
constexpr double zielSpeichernWarm = 1.3;
constexpr double zielErstesSpeichern = 2.2;
constexpr double zielErstesSpeichernGross = 6.0;
constexpr double zielSpeicher20 = 5.0;
constexpr double zielGanzeArbeit = 1.35;
const char *fehlerLog = "bench-fehler.log";

// What one measured process reported: every value under "name" or "name zusatz".
struct Kindlauf
{
    qint64 beginnNs = 0;
    qint64 xVorherKb = -1;
    QMap<QString, QList<qint64>> werte;

    qint64 eins(const QString &name) const { return werte.value(name).value(0, -1); }
};

void meldeFehler(const QString &text)
{
    std::fprintf(stderr, "notenspiegel_bench: %s\n", qPrintable(text));
    QFile log(QString::fromLatin1(fehlerLog));
    if (log.open(QIODevice::ReadOnly)) {
        const QByteArray inhalt = log.readAll();
        if (!inhalt.isEmpty())
            std::fprintf(stderr, "--- %s (Ende) ---\n%s\n", fehlerLog, inhalt.right(3000).constData());
    }
}

// Starts the program with its stdout in a pipe and its stderr in the log; the start time
// is taken right before the spawn, the same way for every program. Fails when the program
// fails or leaves out one of the values in pflicht.
std::optional<Kindlauf> fuehreAus(const QString &programm, const QStringList &argumente,
                                  const QStringList &pflicht = {}, const QString &ordner = {})
{
    std::vector<std::string> teile{programm.toStdString()};
    for (const QString &a : argumente)
        teile.push_back(a.toStdString());
    std::vector<char *> argv;
    for (std::string &t : teile)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    int rohr[2];
    if (pipe2(rohr, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    const QByteArray log = QFileInfo(QString::fromLatin1(fehlerLog)).absoluteFilePath().toLocal8Bit();
    posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, log.constData(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    const QByteArray arbeitsordner = ordner.toLocal8Bit();
    if (!ordner.isEmpty())
        posix_spawn_file_actions_addchdir_np(&aktionen, arbeitsordner.constData());
    Kindlauf lauf;
    lauf.xVorherKb = xServerKb();
    pid_t pid = 0;
    lauf.beginnNs = jetztNs();
    const int fehler = posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    if (fehler != 0) {
        close(rohr[0]);
        meldeFehler(QStringLiteral("%1 lässt sich nicht starten: %2")
                            .arg(programm, QString::fromLocal8Bit(std::strerror(fehler))));
        return std::nullopt;
    }

    QByteArray ausgabe;
    const qint64 frist = jetztNs() + qint64(kindFristMs) * 1000000;
    bool abgebrochen = false;
    for (;;) {
        const qint64 rest = (frist - jetztNs()) / 1000000;
        if (rest <= 0) {
            kill(pid, SIGKILL);
            abgebrochen = true;
            break;
        }
        pollfd p{rohr[0], POLLIN, 0};
        if (poll(&p, 1, int(rest)) <= 0)
            continue;
        char puffer[4096];
        const ssize_t n = read(rohr[0], puffer, sizeof puffer);
        if (n <= 0)
            break;
        ausgabe.append(puffer, n);
    }
    close(rohr[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const QString aufruf = QStringLiteral("%1 %2").arg(QFileInfo(programm).fileName(), argumente.join(u' '));
    if (abgebrochen || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        meldeFehler(abgebrochen ? QStringLiteral("„%1“ antwortet nicht mehr").arg(aufruf)
                                : QStringLiteral("„%1“ ist gescheitert").arg(aufruf));
        return std::nullopt;
    }
    for (const QByteArray &zeile : ausgabe.split('\n')) {
        const QList<QByteArray> feld = zeile.trimmed().split(' ');
        if (feld.size() < 2)
            continue;
        const QString name = QString::fromUtf8(feld.mid(0, feld.size() - 1).join(' '));
        lauf.werte[name] << feld.last().toLongLong();
    }
    for (const QString &name : pflicht) {
        if (!lauf.werte.contains(name)) {
            meldeFehler(QStringLiteral("„%1“ hat „%2“ nicht gemeldet").arg(aufruf, name));
            return std::nullopt;
        }
    }
    return lauf;
}

// A figure's values over the runs.
struct Reihe
{
    QList<double> werte;

    bool leer() const { return werte.isEmpty(); }
    double median() const
    {
        QList<double> w = werte;
        std::sort(w.begin(), w.end());
        const qsizetype n = w.size();
        return n % 2 ? w[n / 2] : (w[n / 2 - 1] + w[n / 2]) / 2;
    }
    double kleinster() const { return *std::min_element(werte.begin(), werte.end()); }
    double groesster() const { return *std::max_element(werte.begin(), werte.end()); }
};

// One row of the table: a figure, its floor and its target.
struct Zeile
{
    QString name;
    QString einheit;
    int stellen = 1;
    Reihe wert;
    QString bodenName = {};
    Reihe boden = {};
    // A target on the ratio to the floor, or with absolut on the value itself.
    double ziel = 0;
    bool absolut = false;
    QString anmerkung = {};
};

QString zahl(double wert, int stellen)
{
    return QString::number(wert, 'f', stellen);
}

QString spanne(const Reihe &r, int stellen)
{
    return zahl(r.kleinster(), stellen) + QStringLiteral("–") + zahl(r.groesster(), stellen);
}

QString links(const QString &text, qsizetype breite)
{
    return text.leftJustified(breite, u' ');
}

QString rechts(const QString &text, qsizetype breite)
{
    return text.rightJustified(breite, u' ');
}

// Prints the table; returns whether every ratio stays within `faktor` times its target.
bool druckeTabelle(const QList<Zeile> &zeilen, int laeufe, bool schnell)
{
    const double faktor = schnell ? 3.0 : 1.0;
    std::printf("\nNotenspiegel-Benchmark: %d Läufe je Kennzahl; Median und Spanne (kleinster–größter "
                "Wert);\nVerhältnis = Median der Kennzahl / Median ihres Bodens, im selben Lauf gemessen.%s\n\n",
                laeufe, schnell ? "\nSchnellmodus: scheitert nur über dem Dreifachen eines Ziels." : "");
    const QStringList kopf{QStringLiteral("Kennzahl"), QStringLiteral("Median"), QStringLiteral("Spanne"),
                           QStringLiteral("Boden"), QStringLiteral("Median"), QStringLiteral("Spanne"),
                           QStringLiteral("Verhältnis"), QStringLiteral("Läufe"), QStringLiteral("Ziel"),
                           QStringLiteral("Ergebnis")};
    QList<QStringList> tabelle{kopf};
    bool alleIn = true;
    for (const Zeile &z : zeilen) {
        QStringList s;
        s << z.name + QStringLiteral(" (") + z.einheit + u')' << zahl(z.wert.median(), z.stellen)
          << spanne(z.wert, z.stellen);
        double messwert = z.wert.median();
        if (z.boden.leer()) {
            s << z.bodenName << QString() << QString() << QString();
        } else {
            messwert = z.wert.median() / z.boden.median();
            s << z.bodenName << zahl(z.boden.median(), z.stellen) << spanne(z.boden, z.stellen)
              << zahl(messwert, 2) + QStringLiteral("×");
        }
        s << QString::number(z.wert.werte.size());
        if (z.ziel <= 0) {
            s << QStringLiteral("—") << QString();
        } else {
            const QString ziel = z.absolut ? QStringLiteral("≤ %1 %2").arg(zahl(z.ziel, 0), z.einheit)
                                           : QStringLiteral("≤ %1×").arg(zahl(z.ziel, 2));
            const bool in = messwert <= z.ziel * faktor;
            alleIn = alleIn && in;
            QString ergebnis;
            if (schnell) {
                const QString grenze = z.absolut ? QStringLiteral("%1 %2").arg(zahl(z.ziel * faktor, 0), z.einheit)
                                                 : QStringLiteral("%1×").arg(zahl(z.ziel * faktor, 2));
                ergebnis = in ? QStringLiteral("ok, Grenze ") + grenze : QStringLiteral("ÜBER DER GRENZE ") + grenze;
            }
            else
                ergebnis = in ? QStringLiteral("erfüllt") : QStringLiteral("verfehlt");
            s << ziel << ergebnis;
        }
        if (!z.anmerkung.isEmpty())
            s.last() += QStringLiteral("  ") + z.anmerkung;
        tabelle << s;
    }
    QList<qsizetype> breite(kopf.size(), 0);
    for (const QStringList &s : tabelle)
        for (qsizetype i = 0; i < s.size(); ++i)
            breite[i] = std::max(breite[i], s[i].size());
    const QList<bool> rechtsbuendig{false, true, true, false, true, true, true, true, false, false};
    for (const QStringList &s : tabelle) {
        QString text;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const bool letzte = i + 1 == s.size();
            text += rechtsbuendig[i] ? rechts(s[i], breite[i]) : letzte ? s[i] : links(s[i], breite[i]);
            if (!letzte)
                text += QStringLiteral("  ");
        }
        std::printf("%s\n", qPrintable(text));
    }
    return alleIn;
}

Reihe ausNs(const QList<qint64> &werte)
{
    Reihe r;
    for (qint64 w : werte)
        r.werte << w / 1e6;
    return r;
}

Reihe ausKb(const QList<qint64> &werte)
{
    Reihe r;
    for (qint64 w : werte)
        r.werte << w / 1024.0;
    return r;
}

// Resident memory by kind, as the measured process saw it at its measuring point.
void sammleArten(const Kindlauf &kind, QMap<QString, QList<qint64>> &arten)
{
    for (auto it = kind.werte.cbegin(); it != kind.werte.cend(); ++it) {
        if (it.key().startsWith(QStringLiteral("art_kb ")))
            arten[it.key().mid(7)] << it.value();
    }
}

// The process's peak memory plus what the X server grew by while it ran (the shared
// backing stores count in both); -1 when the X server is not known.
qint64 mitXServer(const Kindlauf &kind)
{
    const qint64 nachher = kind.eins(QStringLiteral("xserver_kb"));
    if (kind.xVorherKb < 0 || nachher < 0)
        return -1;
    return kind.eins(QStringLiteral("spitze_kb")) + nachher - kind.xVorherKb;
}

// Removes what an earlier save wrote into ordner, so that the next process saves anew.
void entferneAusgabe(const QString &ordner)
{
    QDir dir(ordner);
    for (const QString &name : dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.pdf")}, QDir::Files)) {
        if (name != QStringLiteral("boden.png"))
            dir.remove(name);
    }
}

void fortschritt(const char *was)
{
    std::fflush(stdout);
    std::fprintf(stderr, "… %s\n", was);
}

} // namespace

int messen(int argc, char **argv)
{
    int laeufe = 30;
    QStringList skalen{QStringLiteral("0.5"), QStringLiteral("1.0"), QStringLiteral("2.0")};
    bool schnell = false;
    for (int i = 2; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QStringLiteral("--schnell")) {
            schnell = true;
            laeufe = 3;
            skalen = {QStringLiteral("1.0")};
        } else if (a == QStringLiteral("--laeufe") && i + 1 < argc) {
            laeufe = std::max(1, std::atoi(argv[++i]));
        } else if (a == QStringLiteral("--skalen") && i + 1 < argc) {
            skalen = QString::fromLocal8Bit(argv[++i]).split(u',');
        } else {
            std::fprintf(stderr, "unbekannte Angabe: %s\n", argv[i]);
            return 2;
        }
    }
    for (const char *datei : {"Formular.jpg", "logo.gif", "kalvoria.txt"}) {
        if (!QFileInfo::exists(QString::fromLatin1(datei))) {
            std::fprintf(stderr, "notenspiegel_bench: %s fehlt im Arbeitsordner\n", datei);
            return 2;
        }
    }
    QFile::remove(QString::fromLatin1(fehlerLog));
    QFile eingabeDatei(QStringLiteral("kalvoria.txt"));
    const QByteArray letzteEingaben = eingabeDatei.open(QIODevice::ReadOnly) ? eingabeDatei.readAll() : QByteArray();
    const QString selbst = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString leer = QFileInfo(selbst).absolutePath() + QStringLiteral("/leeresfenster");

    fortschritt("Start: Formular gegen Qt-Programm mit zwei Schriftzeilen und leeres Qt-Programm");
    // One of the programs whose start is measured, with what its runs reported.
    struct Startprogramm
    {
        QString programm;
        QStringList argumente;
        QList<qint64> zeiten = {};
        QList<qint64> spitzen = {};
        QList<qint64> mitX = {};
        // The start in its steps: process to main, QApplication, building the window, showing it.
        QMap<QString, QList<qint64>> schritte = {};
        QMap<QString, QList<qint64>> arten = {};
    };
    // The form, the bare program and the bare program with two lines of text, in turns.
    QList<Startprogramm> starts{{selbst, {QStringLiteral("start")}},
                                {leer, {}},
                                {leer, {QStringLiteral("--schriften")}}};
    const QStringList schrittNamen{QStringLiteral("main_ns"), QStringLiteral("app_ns"),
                                   QStringLiteral("fenster_ns"), QStringLiteral("gemalt_ns")};
    const QStringList startPflicht = schrittNamen + QStringList{QStringLiteral("spitze_kb")};
    // Run -1 fills the caches and is not counted; the order turns, so none always comes first.
    for (int lauf = -1; lauf < laeufe; ++lauf) {
        for (qsizetype k = 0; k < starts.size(); ++k) {
            Startprogramm &p = starts[(k + lauf + 1) % starts.size()];
            const std::optional<Kindlauf> kind = fuehreAus(p.programm, p.argumente, startPflicht);
            if (!kind)
                return 1;
            if (lauf < 0)
                continue;
            p.zeiten << kind->eins(QStringLiteral("gemalt_ns")) - kind->beginnNs;
            p.spitzen << kind->eins(QStringLiteral("spitze_kb"));
            p.mitX << mitXServer(*kind);
            sammleArten(*kind, p.arten);
            qint64 vorher = kind->beginnNs;
            for (const QString &schritt : schrittNamen) {
                const qint64 zeit = kind->eins(schritt);
                p.schritte[schritt] << zeit - vorher;
                vorher = zeit;
            }
        }
    }
    const Startprogramm &startForm = starts[0];
    const Startprogramm &startLeer = starts[1];
    const Startprogramm &startSchriften = starts[2];

    fortschritt("Erste Anzeige: erstes Diagramm gegen erstes leeres Fenster, je Prozess");
    QList<qint64> ersteLeer, ersteDiagramme;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        // Every other process shows its empty window first.
        const std::optional<Kindlauf> kind =
                fuehreAus(selbst, {QStringLiteral("erste"), QString::number(lauf % 2)},
                          {QStringLiteral("erstes_leer_ns"), QStringLiteral("erstes_diagramm_ns")});
        if (!kind)
            return 1;
        ersteLeer << kind->eins(QStringLiteral("erstes_leer_ns"));
        ersteDiagramme << kind->eins(QStringLiteral("erstes_diagramm_ns"));
    }

    fortschritt("Anzeige: Diagramm gegen leeres Fenster");
    QStringList diagrammArgumente{QStringLiteral("diagramm"), QString::number(laeufe)};
    for (const QString &s : skalen)
        diagrammArgumente << QString::number(qRound(s.toDouble() * 100));
    const std::optional<Kindlauf> diagramm = fuehreAus(selbst, diagrammArgumente);
    if (!diagramm)
        return 1;
    // Every press remembers its scale: the saves and the whole job take the shipped inputs again.
    QFile eingaben(QStringLiteral("kalvoria.txt"));
    if (!eingaben.open(QIODevice::WriteOnly) || eingaben.write(letzteEingaben) != letzteEingaben.size()) {
        meldeFehler(QStringLiteral("kalvoria.txt lässt sich nicht zurückschreiben"));
        return 1;
    }
    eingaben.close();

    fortschritt("Speichern: PNG und PDF gegen Kopie und PNG, ab dem zweiten Speichern des Prozesses");
    const QString hier = QDir::currentPath();
    const QStringList speichernPflicht{QStringLiteral("bild_breite"), QStringLiteral("bild_hoehe"),
                                       QStringLiteral("png_art"), QStringLiteral("qt_png_b")};
    const std::optional<Kindlauf> speichern =
            fuehreAus(selbst, {QStringLiteral("speichern"), QString::number(laeufe)}, speichernPflicht);
    if (!speichern)
        return 1;

    fortschritt("Speichern mit einem Scan 8000×11000 als Vorlage");
    const QString grossOrdner = QFileInfo(QStringLiteral("gross")).absoluteFilePath();
    // In a process of its own, so that the driver stays small.
    if (!fuehreAus(selbst, {QStringLiteral("vorlage"), grossOrdner}))
        return 1;
    const std::optional<Kindlauf> speichernGross =
            fuehreAus(selbst, {QStringLiteral("speichern"), QString::number(laeufe)}, speichernPflicht, grossOrdner);
    if (!speichernGross)
        return 1;
    const qint64 grossBytes = QFileInfo(grossOrdner + QStringLiteral("/Formular.jpg")).size();

    fortschritt("Erstes Speichern je Prozess gegen Kopie und PNG im frischen Prozess");
    // Per template: the first saves and their floors, each in a process of its own.
    struct ErstesSpeichern
    {
        QString ordner;
        QList<qint64> speichern;
        QList<qint64> boden;
    };
    QList<ErstesSpeichern> ersteSpeichern{{hier, {}, {}}, {grossOrdner, {}, {}}};
    // Run -1 fills the file caches and is not counted; every other run starts with the floors.
    for (int lauf = -1; lauf < laeufe; ++lauf) {
        for (ErstesSpeichern &e : ersteSpeichern) {
            for (int schritt = 0; schritt < 2; ++schritt) {
                const bool boden = (schritt == 0) == (lauf % 2 != 0);
                if (!boden)
                    entferneAusgabe(e.ordner);
                const std::optional<Kindlauf> kind =
                        boden ? fuehreAus(selbst, {QStringLiteral("bodenspeichern")},
                                          {QStringLiteral("boden_speichern_ns")}, e.ordner)
                              : fuehreAus(selbst, {QStringLiteral("erstesspeichern")},
                                          {QStringLiteral("erstes_speichern_ns")}, e.ordner);
                if (!kind)
                    return 1;
                if (lauf < 0)
                    continue;
                if (boden)
                    e.boden << kind->eins(QStringLiteral("boden_speichern_ns"));
                else
                    e.speichern << kind->eins(QStringLiteral("erstes_speichern_ns"));
            }
        }
    }

    fortschritt("Ganze Arbeit: Start, Anzeige, Speichern gegen die Kette der Böden");
    QList<qint64> arbeit, kette;
    // Steps of the job (form painted, chart painted, files whole) and of the chain (program with
    // two lines painted, last inputs written, chart-sized window painted, its area captured,
    // floor of the save), each from the last.
    QMap<QString, QList<qint64>> arbeitSchritte, ketteSchritte;
    const QStringList arbeitNamen{QStringLiteral("formular_ns"), QStringLiteral("diagramm_ns"),
                                  QStringLiteral("fertig_ns")};
    for (int lauf = -1; lauf < laeufe; ++lauf) {
        for (int schritt = 0; schritt < 2; ++schritt) {
            const bool boden = (schritt == 0) == (lauf % 2 != 0);
            if (boden) {
                const QStringList glieder{QStringLiteral("eingaben_ns"), QStringLiteral("zweites_fenster_ns"),
                                          QStringLiteral("aufnahme_ns"), QStringLiteral("boden_speichern_ns")};
                const std::optional<Kindlauf> kind =
                        fuehreAus(leer, {QStringLiteral("--kette")}, QStringList{QStringLiteral("gemalt_ns")} + glieder);
                if (!kind)
                    return 1;
                if (lauf < 0)
                    continue;
                qint64 summe = kind->eins(QStringLiteral("gemalt_ns")) - kind->beginnNs;
                ketteSchritte[QStringLiteral("1")] << summe;
                for (qsizetype i = 0; i < glieder.size(); ++i) {
                    const qint64 glied = kind->eins(glieder[i]);
                    ketteSchritte[QString::number(i + 2)] << glied;
                    summe += glied;
                }
                kette << summe;
            } else {
                entferneAusgabe(hier);
                const std::optional<Kindlauf> kind = fuehreAus(selbst, {QStringLiteral("ganzearbeit")}, arbeitNamen);
                if (!kind)
                    return 1;
                if (lauf < 0)
                    continue;
                qint64 vorher = kind->beginnNs;
                for (int i = 0; i < arbeitNamen.size(); ++i) {
                    const qint64 zeit = kind->eins(arbeitNamen[i]);
                    arbeitSchritte[QString::number(i + 1)] << zeit - vorher;
                    vorher = zeit;
                }
                arbeit << kind->eins(QStringLiteral("fertig_ns")) - kind->beginnNs;
            }
        }
    }

    fortschritt("Speicher: Formular mit 1, 5, 20 und 50 Diagrammen gegen so viele leere Fenster");
    // Memory of one measured process: its peak and its peak plus what the X server grew by.
    struct Speicherfigur
    {
        QList<qint64> spitze;
        QList<qint64> mitX;
        QMap<QString, QList<qint64>> arten;
    };
    const QList<int> anzahlen{1, 5, 20, 50};
    QMap<int, Speicherfigur> mitDiagrammen, mitFenstern;
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        for (int n : anzahlen) {
            const std::optional<Kindlauf> kind =
                    fuehreAus(selbst, {QStringLiteral("speicher"), QString::number(n)},
                              {QStringLiteral("spitze_kb")});
            if (!kind)
                return 1;
            Speicherfigur &f = mitDiagrammen[n];
            f.spitze << kind->eins(QStringLiteral("spitze_kb"));
            f.mitX << mitXServer(*kind);
            sammleArten(*kind, f.arten);
            if (n == 1)
                continue;
            const std::optional<Kindlauf> fenster =
                    fuehreAus(leer, {QStringLiteral("--fenster"), QString::number(n)},
                              {QStringLiteral("spitze_kb")});
            if (!fenster)
                return 1;
            Speicherfigur &l = mitFenstern[n];
            l.spitze << fenster->eins(QStringLiteral("spitze_kb"));
            l.mitX << mitXServer(*fenster);
            sammleArten(*fenster, l.arten);
        }
    }
    const bool mitXGemessen = !startLeer.mitX.contains(-1);

    QList<Zeile> zeilen;
    zeilen << Zeile{QStringLiteral("Start bis Formular gemalt"), QStringLiteral("ms"), 1, ausNs(startForm.zeiten),
                    QStringLiteral("Qt-Programm mit zwei Schriftzeilen"), ausNs(startSchriften.zeiten), zielStart};
    zeilen << Zeile{QStringLiteral("Info: Start bis Formular gemalt"), QStringLiteral("ms"), 1,
                    ausNs(startForm.zeiten), QStringLiteral("leeres Qt-Programm"), ausNs(startLeer.zeiten), 0};
    zeilen << Zeile{QStringLiteral("Erste Anzeige des Prozesses bis Diagramm gemalt, Formular sichtbar"),
                    QStringLiteral("ms"), 1, ausNs(ersteDiagramme),
                    QStringLiteral("erstes leeres Fenster 1284×780"), ausNs(ersteLeer), zielErsteAnzeige};
    for (const QString &s : skalen) {
        zeilen << Zeile{QStringLiteral("Weitere Anzeige bis Diagramm gemalt, Skala %1").arg(s), QStringLiteral("ms"), 1,
                        ausNs(diagramm->werte.value(QStringLiteral("diagramm_ns ") + s)),
                        QStringLiteral("leeres Fenster 1284×780"),
                        ausNs(diagramm->werte.value(QStringLiteral("leer_ns ") + s)), zielWeitereAnzeige};
    }
    const QString bodenSpeichernName = QStringLiteral("Vorlage kopieren + libpng %1×%2 (%3)")
                                               .arg(speichern->eins(QStringLiteral("bild_breite")))
                                               .arg(speichern->eins(QStringLiteral("bild_hoehe")))
                                               .arg(pngArten().value(speichern->eins(QStringLiteral("png_art"))).name);
    const QString aufnahmeName = QStringLiteral("Aufnahme + ");
    const QString warm = QStringLiteral("%1. bis %2. Speichern des Prozesses").arg(2).arg(laeufe + 1);
    const QString gross = QStringLiteral("Scan 8000×11000 %1 MB").arg(zahl(grossBytes / 1e6, 1));
    zeilen << Zeile{QStringLiteral("Speichern bis PNG und PDF auf der Platte, ") + warm, QStringLiteral("ms"), 1,
                    ausNs(speichern->werte.value(QStringLiteral("speichern_ns"))), aufnahmeName + bodenSpeichernName,
                    ausNs(speichern->werte.value(QStringLiteral("boden_speichern_ns"))), zielSpeichernWarm};
    zeilen << Zeile{QStringLiteral("Info: Speichern, ") + warm + QStringLiteral(", Vorlage ") + gross,
                    QStringLiteral("ms"), 1, ausNs(speichernGross->werte.value(QStringLiteral("speichern_ns"))),
                    aufnahmeName + bodenSpeichernName,
                    ausNs(speichernGross->werte.value(QStringLiteral("boden_speichern_ns"))), 0};
    zeilen << Zeile{QStringLiteral("Erstes Speichern des Prozesses, Klick gleich nach dem Malen des Diagramms"),
                    QStringLiteral("ms"), 1, ausNs(ersteSpeichern[0].speichern),
                    bodenSpeichernName + QStringLiteral(", frischer Prozess"), ausNs(ersteSpeichern[0].boden),
                    zielErstesSpeichern};
    zeilen << Zeile{QStringLiteral("Erstes Speichern des Prozesses, Vorlage ") + gross, QStringLiteral("ms"), 1,
                    ausNs(ersteSpeichern[1].speichern), bodenSpeichernName + QStringLiteral(", frischer Prozess"),
                    ausNs(ersteSpeichern[1].boden), zielErstesSpeichernGross};
    zeilen << Zeile{QStringLiteral("Ganze Arbeit: Start, Formular, Anzeige, Diagramm, Speichern bis PNG und PDF"),
                    QStringLiteral("ms"), 1, ausNs(arbeit),
                    QStringLiteral("zwei Schriftzeilen → letzte Eingaben → leeres Fenster 1284×780 → Aufnahme → "
                                   "Kopie + libpng"),
                    ausNs(kette),
                    zielGanzeArbeit};
    Reihe ueberschuss;
    for (qint64 b : speichern->werte.value(QStringLiteral("pdf_ueberschuss_b")))
        ueberschuss.werte << double(b);
    zeilen << Zeile{QStringLiteral("Info: PDF-Größe minus Vorlage"), QStringLiteral("B"), 0, ueberschuss,
                    QString(), Reihe{}, 0, false, QStringLiteral("(Vorlage bei jedem Speichern unverändert eingebettet)")};
    Reihe pngGroesse;
    for (qint64 b : speichern->werte.value(QStringLiteral("png_b")))
        pngGroesse.werte << double(b);
    zeilen << Zeile{QStringLiteral("Info: PNG-Größe"), QStringLiteral("B"), 0, pngGroesse, QString(), Reihe{}, 0, false,
                    QStringLiteral("(Qts eigener Schreiber: %1 B)").arg(speichern->eins(QStringLiteral("qt_png_b")))};
    zeilen << Zeile{QStringLiteral("Info: Speicherspitze, nur Formular"), QStringLiteral("MiB"), 1, ausKb(startForm.spitzen),
                    QStringLiteral("leeres Qt-Programm"), ausKb(startLeer.spitzen), 0};
    zeilen << Zeile{QStringLiteral("Info: Speicherspitze, Formular + 1 Diagramm"), QStringLiteral("MiB"), 1,
                    ausKb(mitDiagrammen[1].spitze), QStringLiteral("leeres Qt-Programm"), ausKb(startLeer.spitzen), 0};
    zeilen << Zeile{QStringLiteral("Speicherspitze, Formular + 20 Diagramme"), QStringLiteral("MiB"), 1,
                    ausKb(mitDiagrammen[20].spitze), QStringLiteral("leeres Qt-Programm"), ausKb(startLeer.spitzen),
                    zielSpeicher20};
    for (int n : {5, 20, 50}) {
        zeilen << Zeile{QStringLiteral("Info: Speicherspitze, Formular + %1 Diagramme").arg(n), QStringLiteral("MiB"), 1,
                        ausKb(mitDiagrammen[n].spitze),
                        QStringLiteral("leeres Programm + %1 Fenster 1284×780").arg(n), ausKb(mitFenstern[n].spitze), 0};
    }
    if (mitXGemessen) {
        for (int n : {1, 5, 20, 50}) {
            zeilen << Zeile{QStringLiteral("Info: Client + X-Server, Formular + %1 Diagramm%2").arg(n).arg(n == 1 ? "" : "e"),
                            QStringLiteral("MiB"), 1, ausKb(mitDiagrammen[n].mitX),
                            n == 1 ? QStringLiteral("leeres Qt-Programm, Client + X-Server")
                                   : QStringLiteral("leeres Programm + %1 Fenster, Client + X-Server").arg(n),
                            ausKb(n == 1 ? startLeer.mitX : mitFenstern[n].mitX), 0};
        }
    }

    for (const Zeile &z : zeilen) {
        if (z.wert.werte.size() != laeufe || (!z.bodenName.isEmpty() && z.boden.werte.size() != laeufe)) {
            meldeFehler(QStringLiteral("für „%1“ fehlen Messwerte").arg(z.name));
            return 1;
        }
    }
    const bool alleIn = druckeTabelle(zeilen, laeufe, schnell);
    if (!mitXGemessen)
        std::printf("\nDer Speicher des X-Servers ist unbekannt (NOTENSPIEGEL_XSERVER_PID fehlt): "
                    "nur der Client ist gemessen.\n");

    std::printf("\nStart in Schritten (Median, ms): bis main, QApplication, Fenster bauen, "
                "zeigen bis gemalt");
    for (const auto &[name, p] : {std::pair{"Formular", &startForm}, std::pair{"leeres Programm", &startLeer},
                                  std::pair{"zwei Schriftzeilen", &startSchriften}}) {
        std::printf("\n  %-19s", name);
        for (const QString &schritt : schrittNamen)
            std::printf("  %6.1f", ausNs(p->schritte.value(schritt)).median());
    }
    std::printf("\n\nGanze Arbeit in Schritten (Median, ms): bis Formular gemalt, Diagramm gemalt, "
                "PNG und PDF geschrieben\n  %-19s", "Programm");
    for (const QList<qint64> &schritt : arbeitSchritte)
        std::printf("  %6.1f", ausNs(schritt).median());
    std::printf("\nKette der Böden: zwei Schriftzeilen gemalt, letzte Eingaben geschrieben, Fenster 1284×780 "
                "gemalt, aufgenommen, Kopie + libpng\n  %-19s",
                "Böden");
    for (const QList<qint64> &schritt : ketteSchritte)
        std::printf("  %6.1f", ausNs(schritt).median());
    std::printf("\n\nSpeicher nach Art beim Messpunkt (Median, MiB):");
    using Arten = QMap<QString, QList<qint64>>;
    QList<std::pair<QString, const Arten *>> artenListe{
            {QStringLiteral("leeres Programm"), &startLeer.arten},
            {QStringLiteral("zwei Schriftzeilen"), &startSchriften.arten},
            {QStringLiteral("nur Formular"), &startForm.arten}};
    for (int n : anzahlen)
        artenListe << std::pair{QStringLiteral("%1 Diagramm%2").arg(n).arg(n == 1 ? "" : "e"), &mitDiagrammen[n].arten};
    for (int n : {5, 20, 50})
        artenListe << std::pair{QStringLiteral("leer + %1 Fenster").arg(n), &mitFenstern[n].arten};
    for (const auto &[name, arten] : artenListe) {
        std::printf("\n  %-19s", qPrintable(name));
        for (auto it = arten->cbegin(); it != arten->cend(); ++it)
            std::printf("  %s %.1f", qPrintable(it.key()), ausKb(it.value()).median());
    }
    std::printf("\n");
    std::fflush(stdout);

    return schnell && !alleIn ? 1 : 0;
}
