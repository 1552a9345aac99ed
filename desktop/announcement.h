// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QString;
class QWidget;

// Has a screen reader say `text` on behalf of `source`, although the focus is
// elsewhere: the result appears in a box that the user has not moved to.
// One implementation for each platform, in files named for it.
void Announce(QWidget& source, const QString& text);
