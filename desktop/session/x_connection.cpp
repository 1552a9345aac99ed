// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#include "x_connection.h"

#include <memory>

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// Empty while a caller holds the connection; whatever lies here at exit is closed by the static's
// destructor.
std::unique_ptr<xcb_connection_t, Disconnect>& Kept()
{
    static std::unique_ptr<xcb_connection_t, Disconnect> kept;
    return kept;
}

} // namespace

xcb_connection_t* TakeXConnection(const char* displayName)
{
    if (Kept())
        return Kept().release();
    return xcb_connect(displayName, nullptr);
}

void KeepXConnection(xcb_connection_t* connection)
{
    // Owned from here on, so a connection that is not moved into the slot below, failed ones
    // included, is closed on return.
    std::unique_ptr<xcb_connection_t, Disconnect> given(connection);
    if (!Kept() && xcb_connection_has_error(connection) == 0)
        Kept() = std::move(given);
}
