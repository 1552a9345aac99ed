#pragma once

#include <QMargins>

#include <optional>

class QWindow;

// The frame that Windows draws around a created top-level window, in
// logical pixels. Where the desktop window manager draws it, that is the
// visible border and title bar, without the invisible borders that Windows
// 10 keeps for resizing; where it does not (under Wine), the whole window
// rectangle is drawn. Qt's own guess takes those borders off in either case.
std::optional<QMargins> WindowsFrame(const QWindow& window);
