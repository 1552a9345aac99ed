// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "wayland_registry.h"

#include <wayland-client.h>

#include <memory>

namespace {

struct Disconnect {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

// One connection, made by the first question and kept until exit, so that
// start-up's question and the Wayland unit's share it.
std::unique_ptr<wl_display, Disconnect>& Kept()
{
    static std::unique_ptr<wl_display, Disconnect> kept;
    return kept;
}

} // namespace

bool AskCompositor(const wl_registry_listener& listener, void* data, int roundTrips,
                   const std::function<void()>& release)
{
    if (!Kept())
        Kept().reset(wl_display_connect(nullptr));
    wl_display* display = Kept().get();
    if (display == nullptr)
        return false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, data);
    bool answered = true;
    for (int i = 0; i < roundTrips && answered; ++i)
        answered = wl_display_roundtrip(display) >= 0;
    if (release)
        release();
    wl_registry_destroy(registry);
    // A connection that failed is of no further use; the next question
    // connects again.
    if (!answered)
        Kept().reset();
    return answered;
}
