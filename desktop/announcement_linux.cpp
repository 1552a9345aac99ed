// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "announcement.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

// Qt 6.8 sends AT-SPI's announcement, which Orca speaks. Qt 6.4's AT-SPI
// bridge has nothing of the kind: a screen reader learns of the result only
// as the text put into its box, and a change of value would reach it as a
// warning on the program's stderr instead.
void Announce([[maybe_unused]] QWidget& source, [[maybe_unused]] const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&source, text);
    QAccessible::updateAccessibility(&event);
#endif
}
