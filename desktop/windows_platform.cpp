#include "windows_window.h"

#include <QWidget>

std::unique_ptr<PlatformWindow> PlatformWindowFor(QWidget& window)
{
    // Creates the native window without showing it.
    window.winId();
    return std::make_unique<WindowsWindow>(*window.windowHandle());
}
