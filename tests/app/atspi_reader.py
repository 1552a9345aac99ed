# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

"""Reads a program's windows through AT-SPI, as Orca reads them.
Usage (on the session's bus):
  atspi_reader.py listen
      turns the screen reader's switch on, as a screen reader does as it
      starts, and writes what a screen reader hears, an event a line, until
      its input ends; says "listening" first, once every listener is in;
  atspi_reader.py tree APPLICATION PID
      every accessible of APPLICATION, the one of process PID, a line each,
      its role indented by its depth, then its name and its states of
      focusable, focused and read-only ("-" for none);
  atspi_reader.py focus APPLICATION PID
      the role and name of the accessible of APPLICATION that has the focus,
      the focused one of those that take it;
  atspi_reader.py processes
      the processes of the accessibility bus: the launcher, the bus and the
      registry, a line each, with their process ids.
The fields of a line are separated by tabs. Fails when the application is
not on the desktop, or shows no window, yet."""
import os
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# A program on a loaded machine may take seconds to answer, where libatspi
# gives it 800 ms.
Atspi.set_timeout(60000, 60000)
session = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def line(*fields):
    print("\t".join(str(field) for field in fields), flush=True)


def states(accessible):
    state_set = accessible.get_state_set()
    named = [name for name, state in (("focusable", Atspi.StateType.FOCUSABLE), ("focused", Atspi.StateType.FOCUSED),
                                      ("read-only", Atspi.StateType.READ_ONLY)) if state_set.contains(state)]
    return " ".join(named) or "-"


def application(name, pid):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        try:
            child = desktop.get_child_at_index(index)
            if child.get_name() == name and child.get_process_id() == pid:
                return child
        except GLib.Error:
            # An application that has just gone.
            continue
    sys.exit(f"no application {name} of process {pid} on the desktop")


def descendants(accessible, depth=0):
    yield depth, accessible
    for index in range(accessible.get_child_count()):
        yield from descendants(accessible.get_child_at_index(index), depth + 1)


def tree(name, pid):
    found = application(name, pid)
    if found.get_child_count() == 0:
        sys.exit(f"{name} shows no window yet")
    for depth, accessible in descendants(found):
        line("  " * depth + accessible.get_role_name(), accessible.get_name(), states(accessible))


def focus(name, pid):
    for _, accessible in descendants(application(name, pid)):
        state_set = accessible.get_state_set()
        # Qt says that a widget whose focus proxy has the focus is focused
        # too (the message box's row of buttons).
        if state_set.contains(Atspi.StateType.FOCUSED) and state_set.contains(Atspi.StateType.FOCUSABLE):
            line(accessible.get_role_name(), accessible.get_name())
            return
    sys.exit(f"nothing of {name} has the focus")


def process_of(bus, name):
    return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), GLib.VariantType("(u)"),
                         Gio.DBusCallFlags.NONE, 60000, None).unpack()[0]


def processes():
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 60000, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    line("launcher", process_of(session, "org.a11y.Bus"))
    # The bus answers for itself under its own name.
    line("bus", process_of(bus, "org.freedesktop.DBus"))
    line("registry", process_of(bus, "org.a11y.atspi.Registry"))


# What a screen reader hears, a line each: a focus gained, text put into a
# box, a value changed, an announcement with its politeness (1 polite, 2
# assertive), a window made active; each with the role and name of its
# source.
def heard(event):
    kind = event.type
    if kind.startswith("object:state-changed:focused"):
        if event.detail1 == 1:
            said = ["focus"]
        else:
            return
    elif kind.startswith("object:text-changed:insert"):
        said = ["text-inserted", event.any_data]
    elif kind.startswith("object:value-changed"):
        said = ["value-changed"]
    elif kind.startswith("object:announcement"):
        said = ["announcement", event.any_data, event.detail1]
    elif kind.startswith("window:activate"):
        said = ["window-activated"]
    else:
        return
    try:
        source = [event.source.get_role_name(), event.source.get_name()]
    except GLib.Error:
        # Its source gone before it could be asked.
        source = ["?", "?"]
    line(said[0], *source, *said[1:])


def listen():
    # Qt's AT-SPI bridge stays off unless this is on when the program starts.
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 60000, None)
    listener = Atspi.EventListener.new(heard)
    # Among the events that Orca listens to.
    for kind in ("object:state-changed:focused", "object:text-changed:insert", "object:value-changed",
                 "object:announcement", "window:activate"):
        listener.register(kind)
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, input_ended)
    line("listening")
    Atspi.event_main()


def input_ended(channel, condition):
    if condition & GLib.IOCondition.IN and os.read(channel.unix_get_fd(), 4096):
        return True
    Atspi.event_quit()
    return False


commands = {"listen": listen, "tree": lambda name, pid: tree(name, int(pid)),
            "focus": lambda name, pid: focus(name, int(pid)), "processes": processes}
commands[sys.argv[1]](*sys.argv[2:])
