// SPDX-License-Identifier: GPL-3.0-or-later
#include "notenspiegel.h"

#include "dateilesen.h"
#include "logo.h"

#include "balken.h"
#include "bild.h"
#include "fenstergeometrie.h"
#include "formular.h"
#include "speicherfreigabe.h"
#include "torte.h"
#include "ueberschrift.h"

#include <QEventLoop>
#include <QGraphicsView>
#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

const QString arbeitsverzeichnis = QStringLiteral(".");

// The chart window stacks canvas and button top to bottom, each centred, without gaps.
// It keeps its own size: a canvas larger than the window shows its top-left part, and the
// button then stands along the bottom edge, so that it can always be reached. It opens
// fitted to the screen's free area.
class Diagrammfenster : public QWidget
{
public:
    using QWidget::QWidget;

    void setzeInhalt(QWidget *leinwand, QWidget *knopf)
    {
        obenWidget = leinwand;
        untenWidget = knopf;
        untenWidget->raise(); // over the canvas where the canvas reaches below the window
        ordneAn();
    }

    // Fitted to the screen before the native window exists: only then does Qt still take
    // the position as the frame's, as the constructor set it.
    void setVisible(bool sichtbar) override
    {
        if (sichtbar && !geoeffnet && !testAttribute(Qt::WA_WState_Created)) {
            geoeffnet = true;
            // The window manager tells this window's frame only once it is on the screen;
            // until then the form's frame, drawn by the same window manager, is the best guess.
            const Fensterplatz platz = berechnePlatz(rahmenAndererFenster());
            if (platz.innen != size())
                resize(platz.innen);
            if (platz.rahmenOben != pos())
                move(platz.rahmenOben);
            rahmenOffen = true;
        }
        QWidget::setVisible(sichtbar);
        if (sichtbar && rahmenOffen && windowHandle())
            windowHandle()->installEventFilter(this);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        ordneAn();
    }

    // On X the frame is known once the window manager has framed the window and told Qt
    // the new place, which arrives as a move.
    void moveEvent(QMoveEvent *event) override
    {
        QWidget::moveEvent(event);
        if (rahmenOffen)
            passeAnRahmenAn();
    }

    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && objekt == windowHandle()
            && windowHandle()->isExposed()) {
            windowHandle()->removeEventFilter(this);
            if (rahmenOffen)
                passeAnRahmenAn();
        }
        return QWidget::eventFilter(objekt, event);
    }

private:
    void ordneAn()
    {
        if (!obenWidget || !untenWidget)
            return;
        const Anordnung a = ::ordneAn(size(), obenWidget->size(), untenWidget->sizeHint());
        obenWidget->move(a.leinwand);
        untenWidget->setGeometry(a.button);
    }

    // With the real frame: the inner area set directly, since the position Qt reports for
    // a window just framed may still be a passing one.
    void passeAnRahmenAn()
    {
        const QMargins rahmen = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (rahmen.isNull())
            return;
        rahmenOffen = false;
        const Fensterplatz platz = berechnePlatz(rahmen);
        if (platz.innen != size())
            setGeometry(QRect(platz.rahmenOben + QPoint(rahmen.left(), rahmen.top()), platz.innen));
    }

    Fensterplatz berechnePlatz(const QMargins &rahmen) const
    {
        QScreen *bildschirm = QGuiApplication::screenAt(fensterRahmenOben);
        if (!bildschirm)
            bildschirm = screen();
        if (!bildschirm)
            return {pos(), size()};
        const bool wayland = QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
        const QRect frei = bildschirm->availableGeometry();
        return passeFensterAn(wayland ? freieFlaecheUnterWayland(frei) : frei, rahmen);
    }

    QMargins rahmenAndererFenster() const
    {
        for (const QWidget *w : QApplication::topLevelWidgets()) {
            if (w != this && w->isVisible() && w->windowHandle()
                && !w->windowHandle()->frameMargins().isNull())
                return w->windowHandle()->frameMargins();
        }
        return {};
    }

    QWidget *obenWidget = nullptr;
    QWidget *untenWidget = nullptr;
    bool geoeffnet = false;
    bool rahmenOffen = false; // shown, but its frame not yet known
};

// Ends an event loop once no window of the program is visible any more, whichever
// window went last; the application's own quit only works while its main loop runs.
class Fensterwache : public QObject
{
public:
    explicit Fensterwache(QEventLoop *schleife) : schleife(schleife)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && objekt->isWidgetType()
            && static_cast<QWidget *>(objekt)->isWindow())
            QTimer::singleShot(0, schleife, [this] { pruefe(); });
        return false;
    }

private:
    void pruefe()
    {
        for (const QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                return;
        }
        schleife->quit();
    }

    QEventLoop *schleife;
};

} // namespace

Notenspiegel::Notenspiegel(qint64 e, qint64 z, qint64 d, qint64 v, qint64 f, qint64 s,
                           const QString &lk, const QString &stufe, const QString &kurs,
                           qint64 anzahl, qint64 fehlend, const QString &fach,
                           const QString &datum, const QString &datumFormular, int fnr,
                           double size)
    : einsen(e), zweien(z), dreien(d), vieren(v), fuenfen(f), sechsen(s), fnr(fnr), lk(lk),
      stufe(stufe), kurs(kurs), anzahl(anzahl), fehlend(fehlend), fach(fach), datum(datum),
      datumFormular(datumFormular)
{
    const Masse masse = berechneMasse(anzahlen(), size);
    durchschnitt = masse.durchschnitt;
    durchschnittg = masse.durchschnittg;
    const char *farben[2] = {"black", "white"};
    const char *hintergrund = farben[fnr == 1 ? 1 : 0];
    const char *kontrast = farben[fnr == 1 ? 0 : 1];

    auto *diagrammfenster = new Diagrammfenster;
    fenster = diagrammfenster;
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowTitle(QStringLiteral("Notenspiegel"));
    fenster->resize(fensterInnen);
    fenster->move(fensterRahmenOben);
    new Speicherfreigabe(fenster);

    button = new QPushButton(QStringLiteral("Als Bild und PDF abspeichern"), fenster);
    QObject::connect(button, &QPushButton::clicked, button, [this] { safe_as_picture_and_pdf(); });
    // Strg+S, as in every other program that saves; the button keeps its space bar.
    auto *speichern = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), fenster);
    QObject::connect(speichern, &QShortcut::activated, button, &QPushButton::click);

    c = std::make_unique<Leinwand>(fenster, masse.leinwandBreite, masse.leinwandHoehe,
                                   hintergrund);

    ueberschr = ueberschrift(fach, stufe, kurs, datum, lk);
    c->text(ueberschriftPunkt(masse), ueberschr, ueberschriftGroesse(masse), kontrast);
    zeichneTorte(masse, kontrast);
    zeichneBalken(masse, kontrast);
    // What a screen reader says for the picture: the heading and the average caption.
    c->ansicht()->setAccessibleName(QStringLiteral("Diagramm"));
    c->ansicht()->setAccessibleDescription(ueberschr + QStringLiteral(", ")
                                           + berechneBalken(masse, anzahlen()).beschriftung);

    diagrammfenster->setzeInhalt(c->ansicht(), button);
}

Notenspiegel::~Notenspiegel()
{
    delete fenster.data();
}

Anzahlen Notenspiegel::anzahlen() const
{
    return {einsen, zweien, dreien, vieren, fuenfen, sechsen};
}

void Notenspiegel::winkel(double x, double y, double radius, double startgrad, double winkelgrad,
                          const char *farbe)
{
    c->tortenstueck(QRectF(x - radius, y - radius, 2 * radius, 2 * radius), startgrad,
                    winkelgrad, farbe);
}

void Notenspiegel::zeichneTorte(const Masse &masse, const char *kontrast)
{
    const Anzahlen n = anzahlen();
    const Torte torte = berechneTorte(masse, n);
    for (int g = 0; g < 6; ++g) {
        const Note &note = notentabelle[g];
        const Tortenstueck &stueck = torte.stuecke[g];
        winkel(torte.mitte.x(), torte.mitte.y(), torte.radius, stueck.start, stueck.umfang,
               note.fuellfarbe);
        if (stueck.mitZahl)
            c->text(stueck.zahlPunkt, QString::number(n[g]), masse.schriftgroesse, kontrast);
        if (stueck.mitZiffer)
            c->text(stueck.zifferPunkt, QString::fromLatin1(note.ziffer), masse.schriftgroesse,
                    note.zifferfarbe);
        if (stueck.mitZeiger)
            c->linie(torte.mitte, stueck.zeigerEnde, 3, note.zifferfarbe);
    }
    c->polygon(QPolygonF(QList<QPointF>(torte.marker.begin(), torte.marker.end())), kontrast);
}

void Notenspiegel::zeichneBalken(const Masse &masse, const char *kontrast)
{
    const Balkendiagramm diagramm = berechneBalken(masse, anzahlen());
    for (int g = 0; g < 6; ++g) {
        const Balken &b = diagramm.balken[g];
        c->rechteck(b.ecke1, b.ecke2, notentabelle[g].fuellfarbe);
        c->text(b.labelPunkt, b.label, masse.schriftgroesse, kontrast);
        c->text(b.zahlPunkt, b.zahl, masse.schriftgroesse, kontrast);
    }
    c->linie(diagramm.achse.p1(), diagramm.achse.p2(), 2, kontrast);
    c->text(diagramm.beschriftungPunkt, diagramm.beschriftung, masse.schriftgroesse, kontrast);
    c->text(diagramm.creditPunkt, diagramm.credit, diagramm.creditGroesse, kontrast);
}

bool Notenspiegel::zeigeLogo(const QString &bild)
{
    if (!bild.endsWith(QStringLiteral(".gif")) || !c || !c->szene())
        return false;
    const GelesenDatei datei = leseDatei(bild, logoGrenze);
    if (!datei.gelesen())
        return false;
    QBuffer puffer;
    puffer.setData(datei.bytes);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    // The size from the header, before a pixel is decoded; a GIF's frames may exceed its screen.
    const QSize groesse = leser.size();
    if (!groesse.isValid() || groesse.width() > logoSeiteMax || groesse.height() > logoSeiteMax
        || (datei.bytes.startsWith("GIF") && !logoKopfPasst(datei.bytes)))
        return false;
    const QImage logo = leser.read();
    if (logo.isNull())
        return false;
    c->bild(QPixmap::fromImage(logo), QPointF(35, 35));
    return true;
}

void Notenspiegel::starteGUI(const QString &bild)
{
    zeigeLogo(bild);
    pruefeVorlageVoraus(arbeitsverzeichnis);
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
    const SpeicherErgebnis bild = speichereBild(fenster, button, ueberschr, arbeitsverzeichnis);
    if (!bild.ok) {
        zeigeFehler(bild.meldung);
        return;
    }
    FormularDaten daten;
    daten.fach = fach;
    daten.stufe = stufe;
    daten.kurs = kurs;
    daten.lk = lk;
    daten.anzahl = anzahl;
    daten.datum = datum;
    daten.fehlend = fehlend;
    daten.durchschnittg = durchschnittg;
    daten.anzahlen = anzahlen();
    daten.datumFormular = datumFormular;
    const SpeicherErgebnis formular = schreibeFormular(daten, arbeitsverzeichnis);
    if (!formular.ok)
        zeigeFehler(formular.meldung);
}
