// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "announcement.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

// Either way, Qt raises a UI Automation notification, which screen readers
// speak.
void Announce(QWidget& source, const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&source, text);
#else
    // Qt 6.4 has no announcement, but raises the notification for a change
    // of value that carries a text.
    QAccessibleValueChangeEvent event(&source, text);
#endif
    QAccessible::updateAccessibility(&event);
}
