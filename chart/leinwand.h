// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QGraphicsView>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QGraphicsScene;
class QPixmap;
class QWidget;

// X11 colour names as the chart uses them; Qt's own names differ ("green" is darker there).
QColor x11Farbe(const char *name);

// The chart's drawing surface: a scene shown 1:1 in a view, with the few primitives the
// heading, pie and bars need. Items are painted in the order they are added.
class Leinwand
{
public:
    Leinwand(QWidget *eltern, int breite, int hoehe, const char *hintergrund);

    QGraphicsView *ansicht() const { return ansichtZeiger; }
    QGraphicsScene *szene() const;

    // Text centred on punkt, in Arial at `punkte` points.
    void text(QPointF punkt, const QString &text, int punkte, const char *farbe);
    // Filled slice of the circle in `quadrat`, angles in degrees counter-clockwise from 3 o'clock.
    void tortenstueck(const QRectF &quadrat, double start, double umfang, const char *farbe);
    void linie(QPointF von, QPointF bis, double breite, const char *farbe);
    // Filled polygon without outline.
    void polygon(const QPolygonF &ecken, const char *farbe);
    // Filled rectangle between two corners, with a thin black outline.
    void rechteck(QPointF ecke1, QPointF ecke2, const char *farbe);
    void bild(const QPixmap &pixmap, QPointF obenLinks);

private:
    QPointer<QGraphicsView> ansichtZeiger; // null once the chart window is closed
};
