// SPDX-License-Identifier: GPL-3.0-or-later
#include "notenspiegel.h"

#include "anleitung.h"
#include "ansage.h"
#include "balken.h"
#include "bild.h"
#include "bildschirmfoto.h"
#include "dateilesen.h"
#include "diagrammfenster.h"
#include "fenstergeometrie.h"
#include "fensterwache.h"
#include "fingerabdruck.h"
#include "fokusknopf.h"
#include "formular.h"
#include "logo.h"
#include "masse.h"
#include "ordnername.h"
#include "torte.h"
#include "ueberschrift.h"
#include "zusammenfassung.h"

#include <QAction>
#include <QBackingStore>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

#include <cmath>

namespace {

const QString arbeitsverzeichnis = QStringLiteral(".");

} // namespace

Notenspiegel::Notenspiegel(qint64 e, qint64 z, qint64 d, qint64 v, qint64 f, qint64 s,
                           const QString &lk, const QString &stufe, const QString &kurs,
                           qint64 anzahl, qint64 fehlend, const QString &fach,
                           const QString &datum, const QString &datumFormular, int fnr,
                           double size)
    : Notenspiegel(Abgabe{.noten = {e, z, d, v, f, s},
                          .lk = lk,
                          .stufe = stufe,
                          .kurs = kurs,
                          .anzahl = anzahl,
                          .fehlend = fehlend,
                          .datum = datum,
                          .datumFormular = datumFormular,
                          .fach = fach,
                          .logo = {},
                          .slider = int(std::lround(size * 100)),
                          .intkv = fnr})
{
}

Notenspiegel::Notenspiegel(const Abgabe &abgabe) : klausur(abgabe)
{
    const Masse masse = berechneMasse(klausur.noten, klausur.size());
    durchschnitt = masse.durchschnitt;
    durchschnittg = masse.durchschnittg;
    const Farben farben = farbenFuer(fnr);

    auto *diagrammfenster = new Diagrammfenster;
    fenster = diagrammfenster;
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowTitle(QStringLiteral("Notenspiegel"));
    fenster->resize(fensterInnen);
    fenster->move(fensterRahmenOben);

    // Focused when the window opens, and marked so from the start, as "Anzeige" is.
    button = new Fokusknopf(QStringLiteral("Als Bild und PDF abspeichern"),
                            fenster->palette().color(QPalette::ButtonText), 2, fenster);
    QObject::connect(button, &QPushButton::clicked, button, [this] { safe_as_picture_and_pdf(); });
    // Strg+S, as in every other program that saves; the button keeps its space bar.
    auto *speichern = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), fenster);
    QObject::connect(speichern, &QShortcut::activated, button, &QPushButton::click);
    bindeAnleitungAnF1(fenster);

    c = std::make_unique<Leinwand>(fenster, masse.leinwandBreite, masse.leinwandHoehe, farben.hintergrund);

    ueberschr = ueberschrift(fach, stufe, kurs, datum, lk);
    c->text(ueberschriftPunkt(masse), ueberschr, ueberschriftGroesse(masse), farben.kontrast);
    zeichneTorte(berechneTorte(masse, klausur.noten), masse.schriftgroesse, farben.kontrast);
    const Balkendiagramm balken = berechneBalken(masse, klausur.noten);
    zeichneBalken(balken, masse.schriftgroesse, farben.kontrast);
    // What a screen reader says for the picture: the heading and the average caption.
    c->ansicht()->setAccessibleName(QStringLiteral("Diagramm"));
    c->ansicht()->setAccessibleDescription(ueberschr + QStringLiteral(", ") + balken.beschriftung);

    // A screen reader speaks the focused button's description after its name, when the window
    // opens and again on request, so the chart's values reach a teacher who can't see it.
    button->setAccessibleDescription(vorlesetext(ueberschr, klausur.noten, durchschnitt, durchschnittg));
    diagrammfenster->setzeInhalt(c->ansicht(), button, erzeugeFuenfenUndSechsen());
    erzeugeKontextmenue(diagrammfenster->kontextmenue());
    speicherAnsage = neueAnsage(fenster);
}

void Notenspiegel::erzeugeKontextmenue(QMenu *menue)
{
    bildKopieren = menue->addAction(QStringLiteral("Bild kopieren"), fenster, [this] { kopiereBild(); });
    pdfOeffnen = menue->addAction(QStringLiteral("PDF öffnen"), fenster, [this] { oeffnePdf(); });
    ordnerOeffnen = menue->addAction(QStringLiteral("Ordner öffnen"), fenster, [this] { oeffneOrdner(); });
    menue->addSeparator();
    menue->addAction(QStringLiteral("Probeseite des Vordrucks"), fenster, [this] { zeigeProbeseite(); });

    // Strg+C copies with the menu closed too.
    bildKopieren->setShortcut(QKeySequence::Copy);
    fenster->addAction(bildKopieren);
    pdfOeffnen->setEnabled(false);
    ordnerOeffnen->setEnabled(false);
}

QWidget *Notenspiegel::erzeugeFuenfenUndSechsen()
{
    const FuenfenUndSechsen f = fuenfenUndSechsen(klausur.noten);
    if (!f.zeigen)
        return nullptr;
    zeileFuenfenUndSechsen = new QWidget(fenster);
    auto *zeile = new QLabel(f.zeile, zeileFuenfenUndSechsen);
    auto *layout = new QHBoxLayout(zeileFuenfenUndSechsen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(zeile);
    if (!f.hinweis.isEmpty()) {
        auto *hinweis = new QLabel(f.hinweis, zeileFuenfenUndSechsen);
        // The red of the form's message line.
        hinweis->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        layout->addWidget(hinweis);
    }
    return zeileFuenfenUndSechsen;
}

Notenspiegel::~Notenspiegel()
{
    delete fenster.data();
}

void Notenspiegel::winkel(const QRectF &quadrat, double startgrad, double winkelgrad, const char *farbe)
{
    c->tortenstueck(quadrat, startgrad, winkelgrad, farbe);
}

void Notenspiegel::zeichneTorte(const Torte &torte, int schriftgroesse, const char *kontrast)
{
    for (const Tortenstueck &stueck : torte.stuecke) {
        winkel(torte.quadrat, stueck.start, stueck.umfang, stueck.fuellfarbe);
        if (stueck.mitZahl)
            c->text(stueck.zahlPunkt, stueck.zahl, schriftgroesse, kontrast);
        if (stueck.mitZiffer)
            c->text(stueck.zifferPunkt, stueck.ziffer, schriftgroesse, stueck.zifferfarbe);
        if (stueck.mitZeiger)
            c->linie(torte.mitte, stueck.zeigerEnde, 3, stueck.zifferfarbe);
    }
    c->polygon(QPolygonF(QList<QPointF>(torte.marker.begin(), torte.marker.end())), kontrast);
}

void Notenspiegel::zeichneBalken(const Balkendiagramm &diagramm, int schriftgroesse, const char *kontrast)
{
    for (const Balken &b : diagramm.balken) {
        c->rechteck(b.ecke1, b.ecke2, b.fuellfarbe);
        c->text(b.labelPunkt, b.label, schriftgroesse, kontrast);
        c->text(b.zahlPunkt, b.zahl, schriftgroesse, kontrast);
    }
    c->linie(diagramm.achse.p1(), diagramm.achse.p2(), 2, kontrast);
    c->text(diagramm.beschriftungPunkt, diagramm.beschriftung, schriftgroesse, kontrast);
    c->text(diagramm.creditPunkt, diagramm.credit, diagramm.creditGroesse, kontrast);
}

namespace {

// The logo's picture, or a null one when the bytes show no logo.
QImage dekodiereLogo(const QByteArray &bytes)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    // The size from the header, before a pixel is decoded; a GIF's frames may exceed its screen.
    const QSize groesse = leser.size();
    if (!groesse.isValid() || groesse.width() > logoSeiteMax || groesse.height() > logoSeiteMax
        || (bytes.startsWith("GIF") && !logoKopfPasst(bytes)))
        return {};
    return leser.read();
}

// Every chart of a session shows the same logo: it is decoded once and then known by its
// size and a hash over all its bytes (read anew for every chart, so a changed file shows).
QImage logoAus(const QByteArray &bytes)
{
    struct Gemerkt
    {
        Fingerabdruck datei;
        QImage logo;
    };
    static Gemerkt letztes;
    const Fingerabdruck datei = fingerabdruck(bytes);
    if (letztes.datei != datei)
        letztes = {datei, dekodiereLogo(bytes)};
    return letztes.logo;
}

} // namespace

bool Notenspiegel::zeigeLogo(const QString &bild)
{
    if (!bild.endsWith(QStringLiteral(".gif")) || !c || !c->szene())
        return false;
    const GelesenDatei datei = leseDatei(bild, logoGrenze);
    if (!datei.gelesen())
        return false;
    const QImage logo = logoAus(datei.bytes);
    if (logo.isNull())
        return false;
    c->bild(QPixmap::fromImage(logo), QPointF(35, 35));
    return true;
}

void Notenspiegel::starteGUI(const QString &bild)
{
    zeigeLogo(bild);
    if (!fenster)
        return;
    fenster->show();
    QEventLoop schleife;
    Fensterwache wache(&schleife);
    schleife.exec();
}

void Notenspiegel::zeigeFehler(const QString &meldung)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Notenspiegel"), meldung,
                                QMessageBox::Ok, fenster);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Notenspiegel::safe_as_picture_and_pdf()
{
    const SpeicherErgebnis bild = speichereBild(nimmAuf(fenster, button), ueberschr, arbeitsverzeichnis);
    if (!bild.ok) {
        zeigeFehler(bild.meldung);
        return;
    }
    gespeicherterOrdner = QDir(arbeitsverzeichnis).absolutePath();
    ordnerOeffnen->setEnabled(true);
    const SpeicherErgebnis formular = schreibeFormular(klausur, durchschnittg, arbeitsverzeichnis);
    if (!formular.ok) {
        zeigeFehler(formular.meldung);
        return;
    }
    gespeichertesPdf = QDir(gespeicherterOrdner).filePath(formular.datei);
    pdfOeffnen->setEnabled(true);
    // Nothing to see after a save; a screen reader says where the files are.
    sageAn(speicherAnsage, QStringLiteral("Bild und PDF gespeichert in %1.")
                               .arg(ordnerName(gespeicherterOrdner, ordnerschreibweise())));
}

void Notenspiegel::kopiereBild()
{
    // A context menu that has just closed over the window still stands in its pixels on the
    // screen until the window's next expose; the pixels the window has drawn go there first.
    if (QBackingStore *gemalt = fenster->backingStore())
        gemalt->flush(QRegion(fenster->rect()), fenster->windowHandle());
    const QImage bild = nimmAuf(fenster, button);
    if (bild.isNull()) {
        zeigeFehler(QStringLiteral("Das Bild konnte nicht kopiert werden: Der Bildschirm konnte nicht gelesen werden."));
        return;
    }
    QGuiApplication::clipboard()->setImage(bild.convertToFormat(QImage::Format_RGB888));
}

void Notenspiegel::zeigeProbeseite()
{
    const SpeicherErgebnis probe = schreibeProbeseite(arbeitsverzeichnis);
    if (!probe.ok) {
        zeigeFehler(probe.meldung);
        return;
    }
    const QString pfad = QDir(arbeitsverzeichnis).absoluteFilePath(probe.datei);
    oeffne(pfad, QStringLiteral("Die Probeseite „%1“ in „%2“")
                         .arg(probe.datei, ordnerName(QFileInfo(pfad).path(), ordnerschreibweise())));
}

void Notenspiegel::oeffnePdf()
{
    oeffne(gespeichertesPdf, QStringLiteral("Das PDF „%1“ in „%2“")
                                 .arg(QFileInfo(gespeichertesPdf).fileName(),
                                      ordnerName(gespeicherterOrdner, ordnerschreibweise())));
}

void Notenspiegel::oeffneOrdner()
{
    oeffne(gespeicherterOrdner,
           QStringLiteral("Der Ordner „%1“").arg(ordnerName(gespeicherterOrdner, ordnerschreibweise())));
}

void Notenspiegel::oeffne(const QString &pfad, const QString &was)
{
    if (!QFileInfo::exists(pfad)) {
        zeigeFehler(QStringLiteral("%1 gibt es nicht mehr.").arg(was));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)))
        zeigeFehler(QStringLiteral("%1 konnte nicht geöffnet werden: Das System hat kein Programm dafür gestartet.")
                        .arg(was));
}
