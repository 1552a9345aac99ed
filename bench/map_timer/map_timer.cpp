// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Starts a program on the X server named by DISPLAY and reports how long it
// took from exec until its first top-level window was mapped, the peak
// resident memory of the program once that window has had time to paint,
// and the processor time that the program's threads had used by the map. On
// a machine that other work keeps busy, the wall-clock time counts the
// waits for a core too; the processor time counts only the program's work.
// Usage: map_timer PROGRAM [ARGUMENTS...]
// Prints: "<milliseconds to map> <peak RSS in KiB> <processor milliseconds to
// map>"; exits non-zero on failure.
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int MapTimeoutMs = 30000;
constexpr int PaintGraceMs = 300;

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// Waits for a MapNotify among the root window's children: of a window that
// is not override-redirect, or of a frame that a window was reparented into,
// which may be override-redirect (Fluxbox's are).
bool WaitForMap(xcb_connection_t* connection, double deadline)
{
    std::vector<xcb_window_t> frames;
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (NowMs() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const int type = event->response_type & 0x7F;
            bool mapped = false;
            if (type == XCB_REPARENT_NOTIFY) {
                frames.push_back(reinterpret_cast<xcb_reparent_notify_event_t*>(event)->parent);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                mapped = !map->override_redirect || std::ranges::find(frames, map->window) != frames.end();
            }
            std::free(event);
            if (mapped)
                return true;
        }
        if (xcb_connection_has_error(connection))
            return false;
        poll(&watched, 1, 10);
    }
    return false;
}

// The time that the process's threads have run on a core, from the
// scheduler's count for each (the first field of its schedstat).
double ProcessorMs(pid_t process)
{
    double nanoseconds = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ran = 0;
        if (schedstat >> ran)
            nanoseconds += ran;
    }
    return nanoseconds / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: map_timer PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("map_timer: cannot open the display\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask)),
        &std::free);
    if (error) {
        std::fputs("map_timer: cannot watch the root window\n", stderr);
        return 1;
    }

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("map_timer: exec");
        _exit(127);
    }
    const bool mapped = WaitForMap(connection, start + MapTimeoutMs);
    const double mappedAt = NowMs();
    const double processorMs = ProcessorMs(child);
    usleep(PaintGraceMs * 1000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);
    if (!mapped) {
        std::fputs("map_timer: no window was mapped\n", stderr);
        return 1;
    }
    std::printf("%.2f %ld %.2f\n", mappedAt - start, usage.ru_maxrss, processorMs);
    return 0;
}
