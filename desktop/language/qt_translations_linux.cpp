// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "qt_translations.h"

#include <QLibraryInfo>

// The distribution's, beside Qt's libraries (Debian's qt6-translations-l10n).
QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }
