#include "form1.h"

#include "frame_margins.h"
#include "screen_scaling.h"
#include "twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <initializer_list>
#include <optional>

Q_LOGGING_CATEGORY(lcDesktop, "gnomone.desktop", QtWarningMsg)

namespace {

class TwipsOnScreen {
public:
    explicit TwipsOnScreen(double dotsPerInch) : dotsPerInch_(dotsPerInch) {}
    float Twips(int pixels) const { return static_cast<float>(PixelsToTwips(pixels, dotsPerInch_)); }
    int Pixels(float twips) const { return TwipsToPixels(twips, dotsPerInch_); }

private:
    double dotsPerInch_;
};

void ScaleFont(QWidget* widget, double scaleFactor)
{
    QFont font = widget->font();
    font.setPointSizeF(Scaled(static_cast<float>(font.pointSizeF()), scaleFactor));
    widget->setFont(font);
}

void ScaleControl(QWidget* control, double scaleFactor, const TwipsOnScreen& units)
{
    const QRect box = control->geometry();
    const ControlMetrics scaled = ScaledControl({static_cast<float>(control->font().pointSizeF()),
                                                 units.Twips(box.height()), units.Twips(box.width()),
                                                 units.Twips(box.y()), units.Twips(box.x())},
                                                scaleFactor);
    QFont font = control->font();
    font.setPointSizeF(scaled.FontSize);
    control->setFont(font);
    control->setGeometry(units.Pixels(scaled.Left), units.Pixels(scaled.Top), units.Pixels(scaled.Width),
                         units.Pixels(scaled.Height));
}

} // namespace

const QScreen* Form1::OpeningScreen() const
{
    return openingScreen_ ? openingScreen_.get() : screen();
}

// Runs once, before the window is first shown, so that it appears at its
// final size and place. Should every monitor have gone since the window was
// made, it keeps its design.
void Form1::ScaleToScreen()
{
    const QScreen* display = OpeningScreen();
    if (display == nullptr) {
        values_.ScaleFactor = 1.0;
        return;
    }
    const TwipsOnScreen units(display->logicalDotsPerInch());

    values_.ScaleFactor = ScaleFactorFor(units.Twips(display->geometry().height()));
    const double factor = values_.ScaleFactor;

    // The controls' fonts are their own, so this reaches the window alone.
    ScaleFont(this, factor);

    designClientSize_ = size();
    const std::optional<QMargins> frame = frame_->BeforeMap();
    FitWindowToScreen(frame.value_or(QMargins{}));
    // Tests read this to tell a late window manager from a window that moves too often.
    qCDebug(lcDesktop, frame ? "%s mapped with its frame known" : "%s mapped before its frame was known",
            qPrintable(objectName()));
    // A window manager that tells the frame only once it manages the window
    // has the window put right then, once, with the frame it really drew.
    if (!frame)
        connect(frame_, &FrameMargins::FrameKnownAfterMap, this, &Form1::FitWindowToScreen, Qt::QueuedConnection);

    for (QWidget* control : std::initializer_list<QWidget*>{Text1, Text2, Text3, Label1, Label2, Label3, Command1})
        ScaleControl(control, factor, units);
}

// Gives the window its scaled outer size, frame included, and centres it on
// its screen.
void Form1::FitWindowToScreen(QMargins frame)
{
    const QScreen* display = OpeningScreen();
    if (display == nullptr)
        return;
    const QRect screenArea = display->geometry();
    const TwipsOnScreen units(display->logicalDotsPerInch());
    const double factor = values_.ScaleFactor;

    const int frameHeight = frame.top() + frame.bottom();
    const int frameWidth = frame.left() + frame.right();
    const float outerHeight = Scaled(units.Twips(designClientSize_.height() + frameHeight), factor);
    const float outerWidth = Scaled(units.Twips(designClientSize_.width() + frameWidth), factor);
    // Centres what the window will become, within its own limits of size.
    const QSize client = QSize(units.Pixels(outerWidth) - frameWidth, units.Pixels(outerHeight) - frameHeight)
                             .expandedTo(minimumSize())
                             .boundedTo(maximumSize());
    const float top = CentredStart(units.Twips(screenArea.height()), units.Twips(client.height() + frameHeight));
    const float left = CentredStart(units.Twips(screenArea.width()), units.Twips(client.width() + frameWidth));

    // A Wayland compositor places windows itself and ignores positions.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        resize(client);
        return;
    }
    // Placed by its client area, whose position inside the frame is known,
    // and sized in the same request: once the window is on show, a window
    // manager given the size alone puts the window wherever Qt last knew it
    // to be, and the place then moves it a second time.
    setGeometry(QRect(QPoint(screenArea.x() + units.Pixels(left) + frame.left(),
                             screenArea.y() + units.Pixels(top) + frame.top()),
                      client));
}
