/*
 * Measures the frame as the gaps between the window's outer rectangle and its client area, in
 * screen coordinates.
 */
#include "windows_frame.h"

#include <QWindow>

#include <dwmapi.h>
#include <windows.h>

std::optional<QMargins> WindowsFrame(const QWindow& window)
{
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    RECT frame{};
    if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)) &&
        !GetWindowRect(hwnd, &frame))
        return std::nullopt;
    RECT client{};
    if (!GetClientRect(hwnd, &client))
        return std::nullopt;
    // GetClientRect counts from the client area's own corner, hence the mapping: outer left 100
    // and client left 108 give 8.
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    MapWindowPoints(hwnd, HWND_DESKTOP, corners, 2);
    const QMargins devicePixels(corners[0].x - frame.left, corners[0].y - frame.top, frame.right - corners[1].x,
                                frame.bottom - corners[1].y);
    return devicePixels / window.devicePixelRatio();
}
