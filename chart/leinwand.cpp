// SPDX-License-Identifier: GPL-3.0-or-later
#include "leinwand.h"

#include <QFont>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

#include <cstring>

// Builds a fixed-size view with its scene and adds each primitive to that scene as a graphics
// item, with colours looked up by name through x11Farbe. The view belongs to the parent widget and
// the scene to the view, so both go when the parent is destroyed. The drawing methods reach the
// scene through szene() and use the result directly, so they may run only while the view exists.
QColor x11Farbe(const char *name)
{
    struct Eintrag
    {
        const char *name;
        QRgb rgb;
    };
    static constexpr Eintrag tabelle[] = {
        {"black", 0x000000}, {"white", 0xffffff}, {"gold", 0xffd700},
        {"blue", 0x0000ff},  {"green", 0x00ff00}, {"cyan", 0x00ffff},
        {"red", 0xff0000},   {"magenta", 0xff00ff}, {"yellow", 0xffff00},
        {"light grey", 0xd3d3d3},
    };
    for (const Eintrag &e : tabelle) {
        if (std::strcmp(e.name, name) == 0)
            return QColor::fromRgb(e.rgb);
    }
    // Names outside the table get Qt's meaning; the comparison above is case-sensitive.
    return QColor(QString::fromLatin1(name));
}

Leinwand::Leinwand(QWidget *eltern, int breite, int hoehe, const char *hintergrund)
    : ansichtZeiger(new QGraphicsView(eltern))
{
    ansichtZeiger->setScene(new QGraphicsScene(0, 0, breite, hoehe, ansichtZeiger));
    ansichtZeiger->scene()->setBackgroundBrush(x11Farbe(hintergrund));
    // Exactly 1:1: no frame, no scroll bars, scene origin at the view's top-left.
    ansichtZeiger->setFrameShape(QFrame::NoFrame);
    ansichtZeiger->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ansichtZeiger->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ansichtZeiger->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Pins the visible part, so that items reaching past the edge cannot shift it.
    ansichtZeiger->setSceneRect(0, 0, breite, hoehe);
    ansichtZeiger->setFixedSize(breite, hoehe);
    ansichtZeiger->setRenderHint(QPainter::Antialiasing);
    ansichtZeiger->setRenderHint(QPainter::TextAntialiasing);
    ansichtZeiger->setFocusPolicy(Qt::NoFocus);
    ansichtZeiger->setInteractive(false);
}

QGraphicsScene *Leinwand::szene() const
{
    return ansichtZeiger ? ansichtZeiger->scene() : nullptr;
}

void Leinwand::text(QPointF punkt, const QString &text, int punkte, const char *farbe)
{
    // The font before the text, so that the text is laid out once, in Arial.
    auto *item = new QGraphicsSimpleTextItem;
    item->setFont(QFont(QStringLiteral("Arial"), punkte));
    item->setText(text);
    item->setBrush(x11Farbe(farbe));
    szene()->addItem(item);
    // setPos places the item's origin, so half the text's size is taken off: a 40 × 16 text
    // centred on (100, 50) goes to (80, 42).
    item->setPos(punkt - item->boundingRect().center());
}

void Leinwand::tortenstueck(const QRectF &quadrat, double start, double umfang, const char *farbe)
{
    QPainterPath pfad;
    pfad.moveTo(quadrat.center());
    // arcTo first draws a line from the centre to the start of the arc, and closing the path adds
    // the second straight edge.
    pfad.arcTo(quadrat, start, umfang);
    pfad.closeSubpath();
    szene()->addPath(pfad, QPen(Qt::black, 1), x11Farbe(farbe));
}

void Leinwand::linie(QPointF von, QPointF bis, double breite, const char *farbe)
{
    // Flat caps end the line exactly at its points; square ones would add half the width at each
    // end.
    szene()->addLine(QLineF(von, bis), QPen(x11Farbe(farbe), breite, Qt::SolidLine, Qt::FlatCap));
}

void Leinwand::polygon(const QPolygonF &ecken, const char *farbe)
{
    szene()->addPolygon(ecken, Qt::NoPen, x11Farbe(farbe));
}

void Leinwand::rechteck(QPointF ecke1, QPointF ecke2, const char *farbe)
{
    // The second corner may lie left of the first: a stub of -1 with a count of 0 gives x 74
    // against 75, a negative width until normalized.
    szene()->addRect(QRectF(ecke1, ecke2).normalized(), QPen(Qt::black, 1), x11Farbe(farbe));
}

void Leinwand::bild(const QPixmap &pixmap, QPointF obenLinks)
{
    szene()->addPixmap(pixmap)->setPos(obenLinks);
}
