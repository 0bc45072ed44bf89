#include "bild.h"
#include "dateinamen.h"
#include "dateischreiben.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

QString bildFehler(const QString &datei, const QString &grund)
{
    return QStringLiteral("Das Bild „%1“ konnte nicht gespeichert werden: %2").arg(datei, grund);
}

int buttonObenImFenster(const QWidget *fenster, const QWidget *button)
{
    if (!button || !fenster->isAncestorOf(button))
        return fenster->height();
    return button->mapTo(fenster, QPoint(0, 0)).y();
}

// What the screen shows in the box, windows lying over it included. A window that isn't
// on the screen, or a platform that can't read the screen (Wayland), leaves the window's
// own rendering of that area.
QImage aufnehmen(QWidget *fenster, const QRect &bereich)
{
    QPixmap pixel;
    const QWindow *fensterImSystem = fenster->windowHandle();
    QScreen *bildschirm = fenster->screen();
    if (fensterImSystem && fensterImSystem->isExposed() && bildschirm) {
        // Window 0 stands for the whole desktop, whose coordinates are the global ones.
        pixel = bildschirm->grabWindow(0, bereich.x(), bereich.y(), bereich.width(), bereich.height());
    }
    if (pixel.isNull())
        pixel = fenster->grab(QRect(QPoint(0, 0), bereich.size()));
    return pixel.toImage().convertToFormat(QImage::Format_RGB888);
}

} // namespace

QRect aufnahmeBereich(QPoint innenOben, QSize innenGroesse, int buttonOben)
{
    const int hoehe = std::clamp(buttonOben, 0, std::max(innenGroesse.height(), 0));
    return QRect(innenOben, QSize(std::max(innenGroesse.width(), 0), hoehe));
}

SpeicherErgebnis speichereBild(QWidget *fenster, QWidget *button, const QString &ueberschr,
                               const QString &verzeichnis)
{
    const QString datei = bildDateiname(ueberschr);
    const QRect bereich = aufnahmeBereich(fenster->mapToGlobal(QPoint(0, 0)), fenster->size(),
                                          buttonObenImFenster(fenster, button));
    if (bereich.isEmpty())
        return {false, bildFehler(datei, QStringLiteral("Der Fensterbereich ist leer.")), datei};

    const QImage bild = aufnehmen(fenster, bereich);
    if (bild.isNull())
        return {false, bildFehler(datei, QStringLiteral("Der Bildschirm konnte nicht gelesen werden.")),
                datei};

    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&puffer, "png").write(bild))
        return {false, bildFehler(datei, QStringLiteral("PNG-Erzeugung fehlgeschlagen")), datei};
    if (const std::optional<QString> grund = schreibeDatei(QDir(verzeichnis).filePath(datei), png))
        return {false, bildFehler(datei, *grund), datei};
    return {true, QString(), datei};
}
