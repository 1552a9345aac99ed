// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Qt's own texts, as a box's context menu shows them, after the program has
// loaded Qt's translations for a list of interface languages.
#include "qt_translations.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// The menu's entries, each as its text and shortcut, without the mnemonics'
// marks.
QStringList Entries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator())
            entries << action->text().remove(QLatin1Char('&'));
    }
    return entries;
}

const QStringList Italian{
    QStringLiteral("Annulla\tCtrl+Z"),         QStringLiteral("Rifai\tCtrl+Y"),   QStringLiteral("Taglia\tCtrl+X"),
    QStringLiteral("Copia\tCtrl+C"),           QStringLiteral("Incolla\tCtrl+V"), QStringLiteral("Elimina"),
    QStringLiteral("Seleziona tutto\tCtrl+A"),
};
const QStringList German{
    QStringLiteral("Rückgängig\tStrg+Z"),      QStringLiteral("Wiederherstellen\tStrg+Y"),
    QStringLiteral("Ausschneiden\tStrg+X"),    QStringLiteral("Kopieren\tStrg+C"),
    QStringLiteral("Einfügen\tStrg+V"),        QStringLiteral("Löschen"),
    QStringLiteral("Alles auswählen\tStrg+A"),
};
const QStringList English{
    QStringLiteral("Undo\tCtrl+Z"),       QStringLiteral("Redo\tCtrl+Y"),  QStringLiteral("Cut\tCtrl+X"),
    QStringLiteral("Copy\tCtrl+C"),       QStringLiteral("Paste\tCtrl+V"), QStringLiteral("Delete"),
    QStringLiteral("Select All\tCtrl+A"),
};

} // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void contextMenuSpeaksTheFirstLanguageQtHas_data();
    void contextMenuSpeaksTheFirstLanguageQtHas();
};

void QtTranslationsTest::contextMenuSpeaksTheFirstLanguageQtHas_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("Italian") << QStringList{QStringLiteral("it")} << Italian;
    QTest::newRow("German") << QStringList{QStringLiteral("de")} << German;
    QTest::newRow("C") << QStringList{QStringLiteral("C")} << English;
    QTest::newRow("Italian with its country, before German")
        << QStringList{QStringLiteral("it-IT"), QStringLiteral("de-DE")} << Italian;
    QTest::newRow("German with its country, before Italian")
        << QStringList{QStringLiteral("de-DE"), QStringLiteral("it-IT")} << German;
    // English is Qt's own: a user who puts it first reads it, not the next.
    QTest::newRow("English before Italian") << QStringList{QStringLiteral("en-US"), QStringLiteral("it-IT")} << English;
    // Qt has no Esperanto; the next language in the list speaks instead.
    QTest::newRow("Esperanto, then German") << QStringList{QStringLiteral("eo"), QStringLiteral("de")} << German;
    QTest::newRow("Esperanto alone") << QStringList{QStringLiteral("eo")} << English;
    QTest::newRow("no language") << QStringList{} << English;
}

void QtTranslationsTest::contextMenuSpeaksTheFirstLanguageQtHas()
{
    QFETCH(QStringList, languages);
    QFETCH(QStringList, entries);

    // Deleted, the translation leaves the application for the next case.
    const std::unique_ptr<QTranslator> translation(InstallQtTranslations(languages));
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QCOMPARE(Entries(*menu), entries);
}

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
