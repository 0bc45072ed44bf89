// SPDX-License-Identifier: GPL-3.0-or-later
#include "formularfelder.h"

QString feldname(QStringView beschriftung)
{
    return (beschriftung.endsWith(u':') ? beschriftung.chopped(1) : beschriftung).toString();
}
