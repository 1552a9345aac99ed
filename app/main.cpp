#include "form1.h"
#include "platform_choice.h"
#include "program_info.h"
#include "qt_translations.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* NoScreenLine = "gnomone: nessuno schermo disponibile; avviare Gnomone da una sessione grafica\n";

QtMessageHandler defaultMessageHandler = nullptr;
bool noDisplay = false;

// What the platform plugins say when there is no display server to talk to.
bool SaysNoDisplay(const QMessageLogContext& context, const QString& message)
{
    const QByteArrayView category = context.category != nullptr ? QByteArrayView(context.category) : QByteArrayView();
    return (category == "qt.qpa.xcb" && message.startsWith(QLatin1String("could not connect to display"))) ||
           (category == "qt.qpa.wayland" && message.startsWith(QLatin1String("Failed to create wl_display")));
}

// Started outside a graphical session, the program says so in one line of
// its own; any other failure to start is told in Qt's words. Either way it
// ends without the core dump that Qt's abort would leave.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (SaysNoDisplay(context, message))
        noDisplay = true;
    if (noDisplay) {
        // What follows is the plugin's failure to load for want of a display.
        if (type != QtFatalMsg)
            return;
        std::fputs(NoScreenLine, stderr);
        std::_Exit(EXIT_FAILURE);
    }
    defaultMessageHandler(type, context, message);
    if (type == QtFatalMsg)
        std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv)
{
    ChoosePlatform(argc, argv);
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
