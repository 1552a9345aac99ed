#include "comma_warning.h"

#include <QMessageBox>

void ShowCommaWarning(QWidget* parent)
{
    QMessageBox warning(QMessageBox::Warning, QStringLiteral("Separazione decimale"),
                        QStringLiteral("Usare il punto al posto della virgola decimale!"), QMessageBox::Ok, parent);
    warning.setObjectName(QStringLiteral("CommaWarning"));
    warning.exec();
}
