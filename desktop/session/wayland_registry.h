// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

struct wl_registry_listener;

// Asks the Wayland compositor that WAYLAND_DISPLAY names, over the
// program's own connection, which the first call makes and later calls
// share. `listener` hears, with `data`, the globals that the compositor
// lists, and may bind them; `roundTrips` round trips bring the answers: the
// first the globals, a second the first events of those bound. `release`
// destroys what was bound, before the call returns. False when the
// compositor cannot be reached or does not answer.
bool AskCompositor(const wl_registry_listener& listener, void* data, int roundTrips,
                   const std::function<void()>& release = {});
