#pragma once

#include "platform_window.h"

class QWindow;

// A platform without a unit of its own (Qt's offscreen platform, say): the
// frame is what Qt reports, known at once.
class GenericWindow : public PlatformWindow {
    Q_OBJECT

public:
    explicit GenericWindow(const QWindow& window);

    std::optional<QMarginsF> FrameAtMap() override;
    bool ProgramPlacesWindows() const override;

private:
    const QWindow& window_;
};
