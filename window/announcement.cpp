// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "announcement.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

void Announce(QWidget& source, const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // A UI Automation notification on Windows, an AT-SPI announcement on
    // Linux.
    QAccessibleAnnouncementEvent event(&source, text);
#else
    // Qt 6.4 has no announcement: its UI Automation bridge raises a
    // notification for a value change that carries a text, and its AT-SPI
    // bridge offers nothing of the kind, only the change of the box's text.
    QAccessibleValueChangeEvent event(&source, text);
#endif
    QAccessible::updateAccessibility(&event);
}
