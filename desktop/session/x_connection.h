// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <xcb/xcb.h>

// The program's own connection to the X server, beside Qt's, for what it
// asks the server itself. Start-up's look at whether the server answers
// makes it, and the X11 unit of one window at a time then borrows it, so
// that neither the start nor a later comma warning connects again.

// The connection kept, or where none is (a window holds it, or start-up did
// not look), a new one to the display named; check it with
// xcb_connection_has_error. The caller holds it until it hands it back.
xcb_connection_t* TakeXConnection(const char* displayName);

// Keeps a connection for the next to take, until exit; closes it instead
// where it has failed or one is kept already.
void KeepXConnection(xcb_connection_t* connection);
