#include "form1.h"
#include "program_info.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler defaultMessageHandler = nullptr;

// Without a display Qt aborts and leaves a core dump; one line says it better.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs("gnomone: nessuno schermo disponibile; avviare Gnomone da una sessione grafica\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (context.category != nullptr && QByteArrayView(context.category).startsWith("qt.qpa"))
        return;
    defaultMessageHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    defaultMessageHandler = qInstallMessageHandler(StartupMessageHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(defaultMessageHandler);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));

    Form1 form;
    form.show();
    return application.exec();
}
