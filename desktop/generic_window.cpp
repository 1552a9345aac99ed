#include "generic_window.h"

#include <QWindow>

GenericWindow::GenericWindow(const QWindow& window)
    : window_(window)
{
}

std::optional<QMarginsF> GenericWindow::Frame() { return QMarginsF(window_.frameMargins()); }

QDeadlineTimer GenericWindow::FrameDue() const { return QDeadlineTimer(0); }

bool GenericWindow::ProgramPlacesWindows() const { return true; }
