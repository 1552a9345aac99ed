// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>

class QTranslator;

// Qt's own texts (the menus that Qt draws for a box, the buttons of its
// dialogs) in the first of `languages`, in order of preference, for which Qt
// has them: the user's interface languages, as QLocale::uiLanguages() gives
// them. The program's own texts are Italian and stay so. Installs the
// translation in the application, which owns it, and returns it; returns
// null, leaving Qt's English, when none of the languages has one.
QTranslator* InstallQtTranslations(const QStringList& languages);

// Where this platform keeps Qt's translations, qtbase_<language>.qm.
QString QtTranslationsFolder();
