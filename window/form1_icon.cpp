// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "form1_icon.h"

#include <QPixmap>

#include "gnomone-16.xpm"
#include "gnomone-24.xpm"
#include "gnomone-32.xpm"
#include "gnomone-48.xpm"

// Each size is drawn for itself, so that no desktop has to scale the icon:
// Windows at 150 % asks for 24 pixels in the title bar and 48 beside it.
QIcon Form1Icon()
{
    QIcon icon;
    for (const char* const* picture : {gnomone_48_xpm, gnomone_32_xpm, gnomone_24_xpm, gnomone_16_xpm})
        icon.addPixmap(QPixmap(picture));
    return icon;
}
