// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "wayland_outputs.h"

#include "wayland_registry.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// wl_output's second version brings the scale.
constexpr std::uint32_t OutputVersion = 2;

// The two vectors run in step: the output at an index belongs to the handle at the same index.
struct Listing {
    std::vector<wl_output*> handles;
    // One for each handle, filled in by its events.
    std::vector<WaylandOutput> outputs;
};

// Looks the output up by its handle at each event, since a pointer into `outputs` would dangle
// once the vector grows. The handle must be listed already; OnGlobal sees to that by adding it
// before its listener.
WaylandOutput& OutputOf(void* data, wl_output* handle)
{
    auto& listing = *static_cast<Listing*>(data);
    const auto found = std::find(listing.handles.begin(), listing.handles.end(), handle);
    return listing.outputs[static_cast<std::size_t>(found - listing.handles.begin())];
}

void OnGeometry(void* data, wl_output* handle, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
                const char*, const char*, std::int32_t)
{
    OutputOf(data, handle).position = QPoint(x, y);
}

void OnMode(void* data, wl_output* handle, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t)
{
    // A monitor may announce several modes; the others would overwrite the one in use.
    if (flags & WL_OUTPUT_MODE_CURRENT)
        OutputOf(data, handle).mode = QSize(width, height);
}

void OnScale(void* data, wl_output* handle, std::int32_t factor) { OutputOf(data, handle).scale = factor; }

// Nothing waits for this event: the second round trip in WaylandOutputs ends after the outputs'
// first events have come. The empty handlers fill the table because libwayland aborts on an event
// whose entry is null.
void OnDone(void*, wl_output*) {}
void OnName(void*, wl_output*, const char*) {}
void OnDescription(void*, wl_output*, const char*) {}

constexpr wl_output_listener OutputListener{OnGeometry, OnMode, OnDone, OnScale, OnName, OnDescription};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    // Binding a higher version than the compositor offers is a protocol error, which would end the
    // shared connection, so an older output is left out.
    if (std::string_view(interface) != wl_output_interface.name || version < OutputVersion)
        return;
    auto& listing = *static_cast<Listing*>(data);
    // Bound while the first round trip is dispatched, so the output's own events arrive during the
    // second.
    auto* handle = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, OutputVersion));
    listing.handles.push_back(handle);
    listing.outputs.emplace_back();
    wl_output_add_listener(handle, &OutputListener, data);
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

} // namespace

std::vector<WaylandOutput> WaylandOutputs()
{
    // Lives on this stack frame while the connection outlives the call, so the outputs must be
    // destroyed before returning, or later events would write into a dead listing.
    Listing listing;
    // The first answer lists the globals, the second the outputs' own events.
    const bool answered = AskCompositor(RegistryListener, &listing, 2, [&listing] {
        for (wl_output* handle : listing.handles)
            wl_output_destroy(handle);
    });
    // A failure in the second round trip can leave outputs half filled, so the whole list is
    // dropped.
    return answered ? listing.outputs : std::vector<WaylandOutput>{};
}

QRect LogicalScreenGeometry(const QRect& toldByQt, const std::vector<WaylandOutput>& outputs)
{
    for (const WaylandOutput& output : outputs) {
        // A mode of 2560x1600 at scale 2, told by Qt as 2560x1600 at the same position, gives
        // 1280x800. Told as 1280x800 it is logical already, does not match the mode and is
        // returned unchanged.
        if (output.scale > 1 && output.position == toldByQt.topLeft() && output.mode == toldByQt.size())
            return QRect(toldByQt.topLeft(), output.mode / output.scale);
    }
    return toldByQt;
}
