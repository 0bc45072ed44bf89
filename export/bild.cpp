#include "bild.h"
#include "dateinamen.h"
#include "dateischreiben.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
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

// The screen that shows all of the box, where that screen can be read back: not on
// Wayland, which hands out no screen pixels, nor on Xwayland, whose root window reads black.
QScreen *lesbarerBildschirm(const QRect &bereich)
{
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        return nullptr;
    for (QScreen *bildschirm : QGuiApplication::screens()) {
        if (bildschirm->geometry().contains(bereich))
            return bildschirm->name().startsWith(QStringLiteral("XWAYLAND")) ? nullptr : bildschirm;
    }
    return nullptr;
}

// What the screen shows in the box, windows lying over it included, where the screen shows
// all of it; otherwise the window's own rendering of that area, so that no part of the
// chart comes out black. Both have the screen's device pixels.
QImage aufnehmen(QWidget *fenster, const QRect &bereich)
{
    QPixmap pixel;
    const QWindow *fensterImSystem = fenster->windowHandle();
    QScreen *bildschirm = lesbarerBildschirm(bereich);
    if (fensterImSystem && fensterImSystem->isExposed() && bildschirm) {
        // Relative to the window itself, which the box starts at: the X server then finds the
        // window's exact screen pixels, also where scaling puts it between two logical ones.
        // It still reads the screen, so windows lying over the box are in the picture.
        pixel = bildschirm->grabWindow(fenster->winId(), 0, 0, bereich.width(), bereich.height());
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
