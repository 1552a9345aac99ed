# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

"""Takes a screenshot of a KWin session, in the monitor's own pixels, through
its ScreenShot2 interface, which writes the raw pixels into a file
descriptor that it is handed.
Usage: kwin_screenshot.py FILE.png WIDTH HEIGHT (on the session's bus)."""
import os
import subprocess
import sys
import tempfile
import time

from gi.repository import Gio, GLib

path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
with tempfile.NamedTemporaryFile(suffix=".raw") as raw:
    fds = Gio.UnixFDList.new_from_array([os.dup(raw.fileno())])
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
        GLib.Variant("(iiuua{sv}h)", (0, 0, width, height, {"native-resolution": GLib.Variant("b", True)}, 0)), GLib.VariantType("(a{sv})"),
        Gio.DBusCallFlags.NONE, 10000, fds, None)
    results = reply.unpack()[0]
    size = results["stride"] * results["height"]
    # KWin writes the pixels from a thread of its own after it has answered;
    # it is given ten seconds by the clock to write them all.
    deadline = time.monotonic() + 10
    while os.path.getsize(raw.name) < size:
        if time.monotonic() >= deadline:
            sys.exit(f"KWin wrote {os.path.getsize(raw.name)} of the screenshot's {size} bytes in ten seconds")
        time.sleep(0.1)
    # QImage's 32-bit formats, in memory on a little-endian machine.
    subprocess.run(["convert", "-size", f"{results['stride'] // 4}x{results['height']}", "-depth", "8",
                    f"bgra:{raw.name}", "-crop", f"{results['width']}x{results['height']}+0+0",
                    "-alpha", "off", path], check=True)
