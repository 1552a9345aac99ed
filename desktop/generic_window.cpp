#include "generic_window.h"

#include <QWindow>

GenericWindow::GenericWindow(const QWindow& window)
    : window_(window)
{
}

std::optional<QMarginsF> GenericWindow::FrameAtMap() { return QMarginsF(window_.frameMargins()); }

bool GenericWindow::ProgramPlacesWindows() const { return true; }
