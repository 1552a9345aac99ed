# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

"""Sets the scale of GNOME Shell's one monitor through Mutter's DisplayConfig,
for the rest of the session, keeping the monitor's current mode.
Usage: gnome_monitor_scale.py SCALE (on the session's bus)."""
import sys
import time

from gi.repository import Gio, GLib

scale = float(sys.argv[1])
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
# Mutter may not be answering yet, or may change its monitors between the
# two calls, which fails the second; both are asked again, until a minute
# has passed by the clock.
deadline = time.monotonic() + 60


def call(method, arguments, reply_type):
    remaining_ms = max(1, int((deadline - time.monotonic()) * 1000))
    return bus.call_sync("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                         "org.gnome.Mutter.DisplayConfig", method, arguments,
                         GLib.VariantType(reply_type) if reply_type else None,
                         Gio.DBusCallFlags.NONE, remaining_ms, None).unpack()


def apply_scale():
    serial, monitors, _, _ = call("GetCurrentState", None,
                                  "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})")
    (connector, _, _, _), modes, _ = monitors[0]
    mode = next(m[0] for m in modes if m[6].get("is-current"))
    # Method 1 applies the configuration without storing it.
    call("ApplyMonitorsConfig",
         GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (serial, 1, [(0, 0, scale, 0, True, [(connector, mode, {})])], {})),
         None)


while True:
    try:
        apply_scale()
        break
    except GLib.Error as error:
        if time.monotonic() >= deadline:
            sys.exit(f"mutter took no scale of {scale} within a minute: {error.message}")
        time.sleep(0.1)
