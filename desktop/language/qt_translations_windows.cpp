// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "qt_translations.h"

// gnomone.exe carries them in its resources, since nothing beside it does.
QString QtTranslationsFolder() { return QStringLiteral(":/translations"); }
