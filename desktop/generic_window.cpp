// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "generic_window.h"

#include <QWindow>

// Answers from Qt alone: the margins are read afresh at each call, and a window already destroyed
// gives none.
GenericWindow::GenericWindow(QWindow& window) : window_(&window) {}

std::optional<QMarginsF> GenericWindow::FrameAtMap()
{
    if (!window_)
        return std::nullopt;
    return QMarginsF(window_->frameMargins());
}

bool GenericWindow::ProgramPlacesWindows() const { return true; }
