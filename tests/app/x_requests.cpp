// Prints, one a line, the requests by which a window comes on screen, from
// every client of the X server, as the server takes them, each with the
// server's time in milliseconds and the window it is for:
//   TIME request-frame WINDOW   a message asking the window manager for the
//                               window's frame (_NET_REQUEST_FRAME_EXTENTS)
//   TIME frame WINDOW           a write of the window's frame
//                               (_NET_FRAME_EXTENTS), the manager's answer
//   TIME map WINDOW             a map
// It prints "recording" first, once the server records every client from
// then on (the X RECORD extension), and runs until it is ended. Given a
// process group, it lets that go on (SIGCONT) as soon as it has printed the
// first request for a frame: a window manager stopped until then answers
// late, but at a fixed point of the requests, not of the clock.
// Usage: x_requests [PROCESS_GROUP], on the display that DISPLAY names.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <signal.h>

namespace {

struct Recording {
    Atom requestFrame;
    Atom frame;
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
        case X_ChangeProperty:
            if (WordAt(request, 8) == recording->frame)
                Print(data, "frame", WordAt(request, 4));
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
    Recording recording{XInternAtom(control, "_NET_REQUEST_FRAME_EXTENTS", False),
                        XInternAtom(control, "_NET_FRAME_EXTENTS", False),
                        argc > 1 ? static_cast<pid_t>(std::atoi(argv[1])) : 0};

    std::array<XRecordRange*, 3> ranges{};
    const std::array<unsigned char, 3> requests{X_MapWindow, X_ChangeProperty, X_SendEvent};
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
