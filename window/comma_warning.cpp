// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "comma_warning.h"

#include "window_placement.h"

#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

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
        if (event->spontaneous())
            return;
        // Made only now that the box has told the window system that its
        // size is fixed: a window manager draws no resize handles then
        // (openbox), and its answer says so.
        auto* placement = new WindowPlacement(*this);
        placement->BeforeFirstMap([this, placement](QMarginsF frame) {
            const QWidget& parent = *parentWidget()->window();
            // The size that the message box has fixed; the widget itself may
            // take it only later, from the window system.
            placement->Centre(minimumSize(), frame, parent.frameGeometry(), parent.screen()->logicalDotsPerInch());
        });
    }
};

} // namespace

void ShowCommaWarning(QWidget* parent)
{
    CommaWarning warning(parent);
    warning.exec();
}
