#include "windows_window.h"

#include <QWindow>

#include <dwmapi.h>
#include <windows.h>

WindowsWindow::WindowsWindow(const QWindow& window)
    : window_(window)
{
}

std::optional<QMarginsF> WindowsWindow::Frame()
{
    const auto hwnd = reinterpret_cast<HWND>(window_.winId());
    RECT frame{};
    if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)) &&
        !GetWindowRect(hwnd, &frame))
        return window_.frameMargins();
    RECT client{};
    if (!GetClientRect(hwnd, &client))
        return window_.frameMargins();
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    MapWindowPoints(hwnd, HWND_DESKTOP, corners, 2);
    const QMargins devicePixels(corners[0].x - frame.left, corners[0].y - frame.top, frame.right - corners[1].x,
                                frame.bottom - corners[1].y);
    return QMarginsF(devicePixels) / window_.devicePixelRatio();
}

QDeadlineTimer WindowsWindow::FrameDue() const { return QDeadlineTimer(0); }

bool WindowsWindow::ProgramPlacesWindows() const { return true; }
