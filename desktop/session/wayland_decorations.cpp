#include "wayland_decorations.h"

#include <wayland-client.h>

#include <cstdint>
#include <string_view>

namespace {

void OnGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    if (std::string_view(interface) == "zxdg_decoration_manager_v1")
        *static_cast<bool*>(data) = true;
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) { }

constexpr wl_registry_listener RegistryListener { OnGlobal, OnGlobalRemove };

} // namespace

bool CompositorDrawsFrames()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return false;
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &offered);
    // The compositor announces every global it has before it answers.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered && offered;
}
