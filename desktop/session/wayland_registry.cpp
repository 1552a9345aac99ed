#include "wayland_registry.h"

#include <wayland-client.h>

bool AskCompositor(const wl_registry_listener& listener, void* data, int roundTrips,
                   const std::function<void()>& release)
{
    wl_display* display = wl_display_connect(nullptr);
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
    wl_display_disconnect(display);
    return answered;
}
