#include "comma_warning.h"

#include "frame_margins.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <optional>

namespace {

// The warning opens centred on the window it speaks for, frame on frame.
// Qt would centre it by a guess at the height of its title bar; here the
// frame is asked of the window system, as for the main window.
class CommaWarning : public QMessageBox {
public:
    explicit CommaWarning(QWidget* parent)
        : QMessageBox(QMessageBox::Warning, QStringLiteral("Separazione decimale"),
                      QStringLiteral("Usare il punto al posto della virgola decimale!"), QMessageBox::Ok, parent)
    {
        setObjectName(QStringLiteral("CommaWarning"));
    }

protected:
    // The message box fixes its size as it is shown, just before it is
    // mapped, which is the last moment to place it once and for all.
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        // A Wayland compositor places dialogs itself and ignores positions.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return;
        // Asked only now that the box has told the window system that its
        // size is fixed: a window manager draws no resize handles then
        // (openbox), and its answer says so.
        auto* frameMargins = new FrameMargins(*this);
        const std::optional<QMargins> frame = frameMargins->BeforeMap();
        CentreOnParent(frame.value_or(QMargins{}));
        if (!frame)
            connect(frameMargins, &FrameMargins::FrameKnownAfterMap, this, &CommaWarning::CentreOnParent,
                    Qt::QueuedConnection);
    }

private:
    void CentreOnParent(QMargins frame)
    {
        const QRect parentFrame = parentWidget()->window()->frameGeometry();
        // The size that the message box has fixed; the widget itself may
        // take it only later, from the window system.
        const QSize client = minimumSize();
        const QSize outer = client.grownBy(frame);
        const QPoint outerTopLeft(parentFrame.x() + (parentFrame.width() - outer.width()) / 2,
                                  parentFrame.y() + (parentFrame.height() - outer.height()) / 2);
        // Placed by its client area, whose place inside the frame is known.
        setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), client));
    }
};

} // namespace

void ShowCommaWarning(QWidget* parent)
{
    CommaWarning warning(parent);
    warning.exec();
}
