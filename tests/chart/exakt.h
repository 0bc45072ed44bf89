// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notentabelle.h"

#include <QByteArray>
#include <QMetaType>
#include <QPointF>

Q_DECLARE_METATYPE(Anzahlen)

// QCOMPARE treats doubles and points within about 1e-12 as equal; the chart's measures must match to the bit.
struct ExaktZahl
{
    double wert;

    friend bool operator==(const ExaktZahl &a, const ExaktZahl &b) { return a.wert == b.wert; }
    friend char *toString(const ExaktZahl &z)
    {
        return qstrdup(QByteArray::number(z.wert, 'g', 17).constData());
    }
};

// A point compared coordinate by coordinate to the bit.
struct ExaktPunkt
{
    QPointF punkt;

    friend bool operator==(const ExaktPunkt &a, const ExaktPunkt &b)
    {
        return a.punkt.x() == b.punkt.x() && a.punkt.y() == b.punkt.y();
    }
    friend char *toString(const ExaktPunkt &p)
    {
        return qstrdup(('(' + QByteArray::number(p.punkt.x(), 'g', 17) + ", "
                        + QByteArray::number(p.punkt.y(), 'g', 17) + ')').constData());
    }
};

inline ExaktZahl exakt(double wert) { return {wert}; }
inline ExaktPunkt exakt(QPointF punkt) { return {punkt}; }
