// SPDX-License-Identifier: GPL-3.0-or-later
#include "einzeilig.h"

QString einzeilig(QString text)
{
    for (QChar &zeichen : text) {
        switch (zeichen.unicode()) {
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            zeichen = u' ';
            break;
        default:
            break;
        }
    }
    return text;
}
