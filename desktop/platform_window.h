#pragma once

#include <QDeadlineTimer>
#include <QMargins>
#include <QObject>

#include <memory>
#include <optional>

class QWidget;

// What the window system can tell of one top-level window and do for it:
// the frame it draws around the window, when it is due to tell that frame,
// and whether it lets the program place the window. One implementation for
// each platform, in files named for it; PlatformWindowFor chooses among them.
class PlatformWindow : public QObject {
    Q_OBJECT

public:
    // The frame in logical pixels, as far as the window system has told it:
    // zero where nothing draws one, none while it is still to be told.
    virtual std::optional<QMargins> Frame() = 0;

    // Until when the window system is due to tell the frame before the
    // window's first map; already expired where it tells it only after the
    // map, or never.
    virtual QDeadlineTimer FrameDue() const = 0;

    // False where the window system places every window itself, whatever
    // position the program asks for (Wayland).
    virtual bool ProgramPlacesWindows() const = 0;

signals:
    // The frame, told through the event loop, once: where it was not known
    // when Frame() was asked, or where it turned out other than Frame() said
    // once the window was shown.
    void FrameTold(QMargins frame);
};

// The platform's unit for `window`, whose native window it creates; the
// window must not be shown yet. Owned by the caller.
std::unique_ptr<PlatformWindow> PlatformWindowFor(QWidget& window);
