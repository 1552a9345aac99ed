// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

// Asks the Wayland compositor that WAYLAND_DISPLAY names whether it draws
// the frames of its windows itself: whether it offers server-side
// decorations (zxdg_decoration_manager_v1). None when it cannot be reached.
std::optional<bool> CompositorDrawsFrames();
