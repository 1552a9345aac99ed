// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "qt_translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

QTranslator* InstallQtTranslations(const QStringList& languages)
{
    const QString folder = QtTranslationsFolder();
    for (const QString& language : languages) {
        auto translator = std::make_unique<QTranslator>();
        // Tries the language with its country, then the language alone.
        if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            translator->setParent(QCoreApplication::instance());
            QCoreApplication::installTranslator(translator.get());
            // The parent owns the translator by now; one that failed to load is deleted as its
            // pass ends.
            return translator.release();
        }
    }
    return nullptr;
}
