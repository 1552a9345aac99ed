// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Prints, one a line, the requests by which a window comes on screen, from
// every client of the X server, as the server takes them, each with the
// server's time in milliseconds and the window it is for:
//   TIME request-frame WINDOW   a message asking the window manager for the
//                               window's frame (_NET_REQUEST_FRAME_EXTENTS)
//   TIME frame WINDOW L R T B   a write of the window's frame
//                               (_NET_FRAME_EXTENTS), the manager's answer,
//                               with its sides
//   TIME map WINDOW             a map
//   TIME reparent WINDOW PARENT the window put into another, as a manager
//                               puts it into its frame
//   TIME configure WINDOW own|other FIELD=VALUE...
//                               a request to move, size or restack the
//                               window, from the client that made it (own)
//                               or another (a manager), with the fields it
//                               sets: x, y, width, height, border, sibling,
//                               stack
//   TIME settings WINDOW        a write of the settings that GNOME's and
//                               other desktops' settings daemons give X11
//                               programs (_XSETTINGS_SETTINGS)
//   TIME resources WINDOW       a write of the X resources (RESOURCE_MANAGER),
//                               Xft.dpi among them
//   TIME unwatch WINDOW         a client's selection of none of the window's
//                               events, as the program makes when it no
//                               longer follows its frame
//   TIME mark WINDOW            a write of GNOMONE_REQUESTS_MARK, by which a
//                               test knows that every request the server
//                               took before it has been printed
// It prints "recording" first, once the server records every client from
// then on (the X RECORD extension), and runs until it is ended. Given a
// process group, it lets that go on (SIGCONT) as soon as it has printed the
// first request for a frame: a window manager stopped until then answers
// late, but at a fixed point of the requests, not of the clock.
// Usage: x_requests [PROCESS_GROUP], on the display that DISPLAY names.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Xlib's own header, for a connection's range of ids, breaks the standard
// headers included after it.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <signal.h>

namespace {

struct Recording {
    Atom requestFrame;
    Atom frame;
    Atom settings;
    Atom resources;
    Atom mark;
    // The bits of a resource's id that tell it apart among its client's.
    XID resourceMask;
    // Let go on at the first request for a frame, unless 0.
    pid_t stoppedGroup;
};

std::uint32_t WordAt(const unsigned char* request, int offset)
{
    std::uint32_t word;
    std::memcpy(&word, request + offset, sizeof word);
    return word;
}

void Print(const XRecordInterceptData* data, const char* what, std::uint32_t window)
{
    std::printf("%lu %s 0x%x\n", data->server_time, what, window);
}

// The four sides that a write of the frame carries, after the request's
// header, or nothing when it carries some other number of them.
void PrintFrame(const XRecordInterceptData* data, const unsigned char* request, std::uint32_t window)
{
    std::printf("%lu frame 0x%x", data->server_time, window);
    if (request[16] == 32 && WordAt(request, 20) == 4) {
        for (int side = 0; side < 4; ++side)
            std::printf(" %u", WordAt(request, 24 + 4 * side));
    }
    std::putchar('\n');
}

// The fields that a request to configure the window sets, each in its own
// word after the mask, in the mask's order. The window is the client's own
// when its id lies in the client's range of ids.
void PrintConfigure(const XRecordInterceptData* data, const unsigned char* request, XID resourceMask)
{
    constexpr std::array<const char*, 7> fields{"x", "y", "width", "height", "border", "sibling", "stack"};
    const std::uint32_t window = WordAt(request, 4);
    std::uint16_t mask;
    std::memcpy(&mask, request + 8, sizeof mask);
    const bool own = (window & ~resourceMask) == (data->id_base & ~resourceMask);
    std::printf("%lu configure 0x%x %s", data->server_time, window, own ? "own" : "other");
    int offset = 12;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        if (mask & (1u << field)) {
            // x and y are signed.
            const std::uint32_t word = WordAt(request, offset);
            if (field < 2)
                std::printf(" %s=%d", fields[field], static_cast<std::int16_t>(word));
            else
                std::printf(" %s=%u", fields[field], word);
            offset += 4;
        }
    }
    std::putchar('\n');
}

// The layouts are the core protocol's: the window is the first word after
// the request's header; a property write names the property next; a sent
// event follows its destination and mask, and a client message there names
// its window, then its type.
void Record(XPointer closure, XRecordInterceptData* data)
{
    auto* recording = reinterpret_cast<Recording*>(closure);
    const unsigned char* request = data->data;
    if (data->category == XRecordStartOfData) {
        std::puts("recording");
    } else if (data->category == XRecordFromClient) {
        switch (request[0]) {
        case X_MapWindow:
            Print(data, "map", WordAt(request, 4));
            break;
        case X_ChangeProperty: {
            const std::uint32_t property = WordAt(request, 8);
            if (property == recording->frame)
                PrintFrame(data, request, WordAt(request, 4));
            else if (property == recording->settings)
                Print(data, "settings", WordAt(request, 4));
            else if (property == recording->resources)
                Print(data, "resources", WordAt(request, 4));
            else if (property == recording->mark)
                Print(data, "mark", WordAt(request, 4));
            break;
        }
        case X_ReparentWindow:
            std::printf("%lu reparent 0x%x 0x%x\n", data->server_time, WordAt(request, 4), WordAt(request, 8));
            break;
        case X_ConfigureWindow:
            PrintConfigure(data, request, recording->resourceMask);
            break;
        case X_ChangeWindowAttributes:
            // Events selected, and nothing else changed: none of them.
            if (WordAt(request, 8) == CWEventMask && WordAt(request, 12) == 0)
                Print(data, "unwatch", WordAt(request, 4));
            break;
        case X_SendEvent:
            if ((request[12] & 0x7f) == ClientMessage && WordAt(request, 20) == recording->requestFrame) {
                Print(data, "request-frame", WordAt(request, 16));
                if (recording->stoppedGroup != 0) {
                    std::fflush(stdout);
                    kill(-recording->stoppedGroup, SIGCONT);
                    recording->stoppedGroup = 0;
                }
            }
            break;
        }
    }
    std::fflush(stdout);
    XRecordFreeData(data);
}

} // namespace

int main(int argc, char** argv)
{
    // RECORD wants two connections: one that sets the recording up, and one
    // that the records come on.
    Display* control = XOpenDisplay(nullptr);
    Display* records = XOpenDisplay(nullptr);
    int major = 0;
    int minor = 0;
    if (control == nullptr || records == nullptr || !XRecordQueryVersion(control, &major, &minor)) {
        std::fputs("x_requests: no X server with the RECORD extension\n", stderr);
        return 1;
    }
    Recording recording{
        XInternAtom(control, "_NET_REQUEST_FRAME_EXTENTS", False), XInternAtom(control, "_NET_FRAME_EXTENTS", False),
        XInternAtom(control, "_XSETTINGS_SETTINGS", False),        XInternAtom(control, "RESOURCE_MANAGER", False),
        XInternAtom(control, "GNOMONE_REQUESTS_MARK", False),      control->resource_mask,
        argc > 1 ? static_cast<pid_t>(std::atoi(argv[1])) : 0};

    std::array<XRecordRange*, 6> ranges{};
    const std::array<unsigned char, ranges.size()> requests{
        X_MapWindow, X_ChangeProperty, X_SendEvent, X_ReparentWindow, X_ConfigureWindow, X_ChangeWindowAttributes};
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        ranges[i] = XRecordAllocRange();
        ranges[i]->core_requests.first = requests[i];
        ranges[i]->core_requests.last = requests[i];
    }
    // Every client, those connected now and those to come.
    XID everyClient = XRecordAllClients;
    const XRecordContext context = XRecordCreateContext(control, XRecordFromClientTime, &everyClient, 1, ranges.data(),
                                                        static_cast<int>(ranges.size()));
    for (XRecordRange* range : ranges)
        XFree(range);
    XSync(control, False);
    if (context == 0 || !XRecordEnableContext(records, context, Record, reinterpret_cast<XPointer>(&recording))) {
        std::fputs("x_requests: the X server does not record\n", stderr);
        return 1;
    }
    return 0;
}
