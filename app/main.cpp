// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "form1.h"
#include "program_info.h"
#include "qt_platform_choice.h"
#include "qt_translations.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* NoScreenLine = "gnomone: nessuno schermo disponibile; avviare Gnomone da una sessione grafica\n";

QtMessageHandler defaultMessageHandler = nullptr;

// A failure to start is told in Qt's words, and the program ends without the
// core dump that Qt's abort would leave.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    defaultMessageHandler(type, context, message);
    if (type == QtFatalMsg)
        std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv)
{
    ChooseQtPlatform(argc, argv);
    // Started outside a graphical session, the program says so in one line
    // of its own.
    if (!DisplayReachable(argc, argv)) {
        std::fputs(NoScreenLine, stderr);
        return EXIT_FAILURE;
    }
    defaultMessageHandler = qInstallMessageHandler(StartupMessageHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(defaultMessageHandler);
    // A display server may offer no monitor at all (one without outputs),
    // and Qt cannot make a window without one.
    if (QGuiApplication::primaryScreen() == nullptr) {
        std::fputs(NoScreenLine, stderr);
        return EXIT_FAILURE;
    }
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
    // What Qt draws itself, such as a box's context menu, reads as the
    // desktop does.
    InstallQtTranslations(QLocale::system().uiLanguages());

    Form1 form;
    form.show();
    return application.exec();
}
