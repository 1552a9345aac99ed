#pragma once

#include <QMargins>
#include <QObject>

class QWindow;

// On a Wayland compositor that draws no frames, Qt draws its own around the
// window, and makes it only as the window is first shown. This reports that
// frame once, when the window is first exposed. Where the compositor draws
// the frame, Qt draws none, and nothing is reported: the compositor never
// tells a Wayland window how big its frame is.
class WaylandFrame : public QObject {
    Q_OBJECT

public:
    // Owned by `window`.
    explicit WaylandFrame(QWindow& window);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void DrawnByQt(QMargins frame);

private:
    QWindow& window_;
};
