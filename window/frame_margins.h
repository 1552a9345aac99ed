#pragma once

#include <QMargins>
#include <QObject>

#include <memory>
#include <optional>

class QWidget;
class X11FrameExtents;

// The frame that the window system draws around a top-level window. It is
// asked for as soon as the native window exists, so that the answer can come
// while the rest of the window is built, and the window can then be sized and
// placed once, frame included, before it is first shown. Where the window
// manager tells the frame only once it manages the window, after the map,
// FrameKnownAfterMap reports it then, once.
class FrameMargins : public QObject {
    Q_OBJECT

public:
    // Creates the native window of `window`, which must not be shown yet,
    // and is owned by `window`.
    explicit FrameMargins(QWidget& window);
    ~FrameMargins() override;

    // The frame before the window is first shown, waiting briefly for a
    // window manager that is due to answer; none when the window manager
    // tells it only after the map. Zero where no window manager draws one.
    std::optional<QMargins> BeforeMap();

signals:
    void FrameKnownAfterMap(QMargins frame);

private:
    QWidget& window_;
#ifdef GNOMONE_X11
    std::unique_ptr<X11FrameExtents> x11_;
#endif
#ifdef GNOMONE_WAYLAND
    // Set on Wayland, where Qt may draw a frame of its own once the window is shown.
    bool waylandFrameToCome_ = false;
#endif
};
