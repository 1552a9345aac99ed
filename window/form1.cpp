// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "form1.h"

#include "announcement.h"
#include "comma_warning.h"
#include "form1_icon.h"
#include "program_info.h"
#include "screen_scaling.h"
#include "twips.h"
#include "typed_text.h"
#include "window_placement.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <initializer_list>
#include <limits>

namespace {

constexpr double DesignClientWidth = 4680;
constexpr double DesignClientHeight = 3240;

// Left, top, width and height in twips inside the client area.
struct DesignBox {
    double Left, Top, Width, Height;
};

constexpr DesignBox Label2Box{360, 360, 1455, 375};
constexpr DesignBox Label3Box{2040, 360, 1695, 375};
constexpr DesignBox Text1Box{360, 600, 1455, 495};
constexpr DesignBox Text2Box{2040, 600, 1575, 495};
constexpr DesignBox Command1Box{360, 1320, 3255, 495};
constexpr DesignBox Text3Box{360, 2040, 3255, 495};
constexpr DesignBox Label1Box{360, 2760, 3015, 495};

// The design asks for MS Sans Serif, which Linux lacks; the fallbacks are the
// nearest sans-serif faces that Debian ships. The face is found once, and
// the fonts name it alone: a font that names a face the system lacks sends
// Qt through fontconfig's sorted list of fallbacks before the first map. It
// is looked up in the list of families: hasFamily has fontconfig (on Linux)
// resolve each name as an alias first, which also costs time before the
// first map.
const QString& SansSerifFace()
{
    static const QString face = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"}) {
            if (families.contains(QString::fromLatin1(name), Qt::CaseInsensitive))
                return QString::fromLatin1(name);
        }
        // Qt's choice for the style hint.
        return QString();
    }();
    return face;
}

QFont SansSerif(double pointSize, QFont::Weight weight)
{
    QFont font;
    if (!SansSerifFace().isEmpty())
        font.setFamily(SansSerifFace());
    font.setStyleHint(QFont::SansSerif);
    // Every attribute is set, so none of them follows the window's font later.
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QFont WindowFont() { return SansSerif(9.75, QFont::Normal); }

QFont TextBoxFont() { return SansSerif(18, QFont::Bold); }

void ScaleFont(QWidget* widget, double scaleFactor)
{
    QFont font = widget->font();
    font.setPointSizeF(Scaled(static_cast<float>(font.pointSizeF()), scaleFactor));
    widget->setFont(font);
}

void ScaleControl(QWidget* control, double scaleFactor, const TwipsOnScreen& units)
{
    const QRect box = control->geometry();
    const ControlMetrics scaled =
        ScaledControl({static_cast<float>(control->font().pointSizeF()), units.Twips(box.height()),
                       units.Twips(box.width()), units.Twips(box.y()), units.Twips(box.x())},
                      scaleFactor);
    QFont font = control->font();
    font.setPointSizeF(scaled.FontSize);
    control->setFont(font);
    control->setGeometry(units.Pixels(scaled.Left), units.Pixels(scaled.Top), units.Pixels(scaled.Width),
                         units.Pixels(scaled.Height));
}

void Place(QWidget* control, const DesignBox& box, double dotsPerInch)
{
    control->setGeometry(TwipsToPixels(box.Left, dotsPerInch), TwipsToPixels(box.Top, dotsPerInch),
                         TwipsToPixels(box.Width, dotsPerInch), TwipsToPixels(box.Height, dotsPerInch));
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    // Drawn from the top of its box, as the design has it, the caption stays
    // clear of the box under it; centred, its descenders would cross it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(WindowFont());
    return label;
}

QLineEdit* NewTextBox(QWidget* parent, const char* name, Qt::Alignment alignment, const QString& accessibleName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(TextBoxFont());
    box->setAlignment(alignment | Qt::AlignVCenter);
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    PutOnScreenUnderPointer(*this);
    // Made first, so that the window manager answers while the rest is built.
    placement_ = new WindowPlacement(*this);
    setWindowTitle(QString::fromUtf8(WindowCaption));
    setWindowIcon(Form1Icon());

    const QString heightCaption = QStringLiteral("Altezza oggetto");
    const QString shadowCaption = QStringLiteral("Lunghezza ombra");

    Text1 = NewTextBox(this, "Text1", Qt::AlignRight, heightCaption);
    Text2 = NewTextBox(this, "Text2", Qt::AlignRight, shadowCaption);
    Command1 = new QPushButton(QStringLiteral("&Calcola l'altezza angolare del Sole"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(WindowFont());
    // Enter and Space press the button while it has the focus, as on the
    // Windows desktop; with no dialog around it, Enter elsewhere presses
    // nothing.
    Command1->setAutoDefault(true);
    Text3 = NewTextBox(this, "Text3", Qt::AlignHCenter, QStringLiteral("Altezza angolare del Sole"));
    Text3->setReadOnly(true);
    Label1 = NewLabel(this, "Label1", QString::fromUtf8(AuthorWebAddress));
    Label2 = NewLabel(this, "Label2", heightCaption);
    Label3 = NewLabel(this, "Label3", shadowCaption);
    Label2->setBuddy(Text1);
    Label3->setBuddy(Text2);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Text3);
    // Set once every control has a font of its own: a box made while the
    // window had this font would lay its empty text out in it first, and so
    // load that face and size before the first map, when only the labels and
    // the button need it, at their first paint.
    setFont(WindowFont());

    const double dotsPerInch = screen()->logicalDotsPerInch();
    resize(TwipsToPixels(DesignClientWidth, dotsPerInch), TwipsToPixels(DesignClientHeight, dotsPerInch));
    Place(Label2, Label2Box, dotsPerInch);
    Place(Label3, Label3Box, dotsPerInch);
    Place(Text1, Text1Box, dotsPerInch);
    Place(Text2, Text2Box, dotsPerInch);
    Place(Command1, Command1Box, dotsPerInch);
    Place(Text3, Text3Box, dotsPerInch);
    Place(Label1, Label1Box, dotsPerInch);

    for (QLineEdit* input : {Text1, Text2}) {
        input->installEventFilter(this);
        connect(input, &QLineEdit::textChanged, this, &Form1::InputChange);
    }
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1Click);
}

// The first show comes just before the window is first mapped.
void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
}

void Form1::Load()
{
    ScaleToScreen();
    Text1->setFocus();
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 || watched == Text2) {
        if (event->type() == QEvent::KeyPress)
            return InputKeyPress(static_cast<const QKeyEvent&>(*event));
        if (event->type() == QEvent::InputMethod)
            return InputMethodCommit(watched, static_cast<const QInputMethodEvent&>(*event));
    }
    return QWidget::eventFilter(watched, event);
}

bool Form1::InputKeyPress(const QKeyEvent& event)
{
    const TypedTextVerdict verdict = JudgeTypedText(TypedText(event));
    if (verdict.ShowCommaWarning)
        ShowCommaWarning(this);
    return !verdict.Accepted;
}

// Text composed by an input method arrives here rather than as key presses;
// it gets the same judgement, and a rejected commit is dropped while the
// text being composed stays on show.
bool Form1::InputMethodCommit(QObject* input, const QInputMethodEvent& event)
{
    if (event.commitString().isEmpty())
        return false;
    const TypedTextVerdict verdict = JudgeTypedText(event.commitString());
    if (verdict.ShowCommaWarning)
        ShowCommaWarning(this);
    if (verdict.Accepted)
        return false;
    QInputMethodEvent withoutCommit(event.preeditString(), event.attributes());
    QCoreApplication::sendEvent(input, &withoutCommit);
    return true;
}

// Runs once, before the window is first shown, so that it appears at its
// final size and place. Should every monitor have gone since the window was
// made, it keeps its design.
void Form1::ScaleToScreen()
{
    const QScreen* display = placement_->OpeningScreen();
    if (display == nullptr) {
        values_.ScaleFactor = 1.0;
        return;
    }
    const TwipsOnScreen units(display->logicalDotsPerInch());

    values_.ScaleFactor = ScaleFactorFor(units.Twips(placement_->ScreenGeometry(*display).height()));
    const double factor = values_.ScaleFactor;

    // The controls' fonts are their own, so this reaches the window alone.
    ScaleFont(this, factor);

    placement_->BeforeFirstMap([this, designClient = size()](QMarginsF frame) {
        if (const QScreen* opening = placement_->OpeningScreen())
            FitWindowToScreen(*opening, designClient, frame);
    });

    for (QWidget* control : std::initializer_list<QWidget*>{Text1, Text2, Text3, Label1, Label2, Label3, Command1})
        ScaleControl(control, factor, units);
}

// Gives the window its scaled outer size, frame included, and centres it on
// its monitor.
void Form1::FitWindowToScreen(const QScreen& display, QSize designClient, QMarginsF frame)
{
    const double dotsPerInch = display.logicalDotsPerInch();
    const TwipsOnScreen units(dotsPerInch);
    const double factor = values_.ScaleFactor;
    const double frameHeight = frame.top() + frame.bottom();
    const double frameWidth = frame.left() + frame.right();
    const float outerHeight = Scaled(units.Twips(designClient.height() + frameHeight), factor);
    const float outerWidth = Scaled(units.Twips(designClient.width() + frameWidth), factor);
    // The client area is what the frame leaves of the outer size, rounded
    // once, as a frame may count a fraction of a logical pixel.
    const QSize client(units.Pixels(outerWidth - units.Twips(frameWidth)),
                       units.Pixels(outerHeight - units.Twips(frameHeight)));
    placement_->Centre(client, frame, placement_->ScreenGeometry(display), dotsPerInch);
}

void Form1::InputChange() { Text3->clear(); }

void Form1::Command1Click()
{
    const std::string result = ReckonAltitude(Text1->text().toStdString(), Text2->text().toStdString(), values_);
    const QString shown = QString::fromStdString(result);
    Text3->setText(shown);
    Announce(*Text3, shown);
}
