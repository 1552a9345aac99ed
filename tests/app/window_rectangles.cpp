// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Prints where Windows has Gnomone's window, in screen pixels: its window
// rectangle, frame included, then its client area, each as "x y width
// height" on a line, then the DPI that Windows draws the window at. Under
// Wine, run beside the program, it tells the test what the program's side of
// Windows knows.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

BOOL CALLBACK FindGnomone(HWND window, LPARAM found)
{
    wchar_t title[16] = {};
    GetWindowTextW(window, title, 16);
    if (!IsWindowVisible(window) || std::wcsncmp(title, L"Gnomone", 7) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

} // namespace

int main()
{
    // Aware of each monitor's DPI, as the program is, so that Windows hands
    // over the rectangles in the screen's own pixels rather than scaled to
    // 96 DPI; Wine 8 knows only the first version of that awareness.
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    HWND window = nullptr;
    EnumWindows(FindGnomone, reinterpret_cast<LPARAM>(&window));
    RECT outer{};
    RECT client{};
    if (window == nullptr || !GetWindowRect(window, &outer) || !GetClientRect(window, &client)) {
        std::fputs("no Gnomone window\n", stderr);
        return 1;
    }
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    MapWindowPoints(window, HWND_DESKTOP, corners, 2);
    std::printf("%ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
    std::printf("%ld %ld %ld %ld\n", corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                corners[1].y - corners[0].y);
    std::printf("%u\n", GetDpiForWindow(window));
    return 0;
}
