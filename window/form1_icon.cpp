#include "form1_icon.h"

#include <QPixmap>

#include "gnomone-16.xpm"
#include "gnomone-32.xpm"

QIcon Form1Icon()
{
    QIcon icon;
    icon.addPixmap(QPixmap(gnomone_32_xpm));
    icon.addPixmap(QPixmap(gnomone_16_xpm));
    return icon;
}
