// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "wayland_decorations.h"
#include "wayland_registry.h"

#include <wayland-client.h>

#include <cstdint>
#include <string_view>

namespace {

void OnGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    if (std::string_view(interface) == "zxdg_decoration_manager_v1")
        *static_cast<bool*>(data) = true;
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

} // namespace

std::optional<bool> CompositorDrawsFrames()
{
    // The compositor announces every global it has before it answers.
    bool offered = false;
    if (!AskCompositor(RegistryListener, &offered, 1))
        return std::nullopt;
    return offered;
}
