# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Sourced by the end-to-end tests on Wayland, which share x_session.sh's
# session directory, mark and stopping: a headless GNOME Shell or
# KWin on a virtual monitor, each with Xwayland, its own session bus and a
# home of its own, and ways to read where they put the program's window.
# Gnomone is installed into the session directory first, so that the
# desktops find its desktop entry as they would on a user's machine.

wayland_session_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$wayland_session_here/checks.sh"
source "$wayland_session_here/x_session.sh"
source "$wayland_session_here/window_geometry.sh"
wayland_session_home=$x_session_dir/home
wayland_session_socket=gnomone-wayland-$$
wayland_session_log=$x_session_dir/compositor.log
# The environment that a program started in the session gets.
wayland_session_environment=()

# install_gnomone BUILD_DIR: installs the build into the session directory and
# sets installed_program.
install_gnomone() {
    cmake --install "$1" --prefix "$x_session_dir/prefix" >/dev/null
    installed_program=$x_session_dir/prefix/bin/gnomone
}

# start_compositor COMMAND...: on the session's bus, in a process group of its
# own, with all it starts (Xwayland among them), so that all of it can be
# stopped together.
start_compositor() {
    mkdir -p "$wayland_session_home/runtime"
    chmod 700 "$wayland_session_home/runtime"
    setsid env HOME="$wayland_session_home" XDG_CONFIG_HOME="$wayland_session_home/.config" \
        XDG_RUNTIME_DIR="$wayland_session_home/runtime" \
        XDG_DATA_DIRS="$x_session_dir/prefix/share:/usr/local/share:/usr/share" PATH="$x_session_dir/prefix/bin:$PATH" \
        DBUS_SESSION_BUS_ADDRESS="$x_session_bus" "$@" >"$wayland_session_log" 2>&1 &
    x_session_manager_group=$!
}

# start_wayland_session START BUILD_DIR SCREENSHOT_DIR WIDTHxHEIGHT[@SCALE] [ARGUMENT]:
# installs the build, starts the desktop with START (start_gnome_shell or
# start_kwin) on one monitor of that size at that scale (1 unless given),
# handing it ARGUMENT, and sets screenshots, scale, and width and height,
# the monitor's size in the desktop's own coordinates, in which it tells
# where windows are.
start_wayland_session() {
    screenshots=$3
    local size=${4%@*}
    scale=1
    [ "$size" = "$4" ] || scale=${4#*@}
    mkdir -p "$screenshots"
    install_gnomone "$2"
    wayland_session_x_requests=$2/tests/app/x_requests
    "$1" "$size" "$scale" "${5:-}"
}

# start_program_in_session COMMAND...: starts it as the desktop would, with
# the session's environment, and sets program_pid.
start_program_in_session() {
    env -u QT_QPA_PLATFORM -u DISPLAY -u XAUTHORITY "${wayland_session_environment[@]}" \
        QT_LOGGING_RULES="$x_session_program_logging" "$@" 2>"$x_session_dir/program.err" &
    program_pid=$!
    x_session_pids+=("$program_pid")
}

# show_program LIST COUNT ARGUMENT...: starts the installed program with the
# ARGUMENTs as the desktop would, and waits until it says that it has mapped
# its window and the command LIST lists COUNT of its windows.
show_program() {
    local list=$1 count=$2
    shift 2
    start_program_in_session "$installed_program" "$@"
    frame_known_at_map 60 >/dev/null && wait_for 60 lists_windows "$list" "$count" ||
        { echo "the window did not appear" >&2; cat "$x_session_dir/program.err" >&2; exit 1; }
}

# lists_windows LIST COUNT: succeeds when the command LIST lists at least
# COUNT windows, one a line.
lists_windows() { [ "$("$1" | grep -c .)" -ge "$2" ]; }

# The GNOME Shell extension that lets the test read windows through
# org.gnome.Shell.Eval, which GNOME Shell answers only in unsafe mode. GNOME
# Shell loads an extension only when it names the running version, and from
# GNOME 45 on only as a module that exports its class.
write_gnome_shell_extension() {
    local extension=$wayland_session_home/.local/share/gnome-shell/extensions/unsafe-mode@gnomone.test version
    version=$(gnome_shell_version)
    mkdir -p "$extension" "$wayland_session_home/.config/glib-2.0/settings"
    cat >"$extension/metadata.json" <<EOF
{"uuid": "unsafe-mode@gnomone.test", "name": "Unsafe mode", "description": "Lets Gnomone's tests read the windows", "shell-version": ["$version"]}
EOF
    if [ "$version" -ge 45 ]; then
        cat >"$extension/extension.js" <<'EOF'
export default class {
    enable() { global.context.unsafe_mode = true; }
    disable() { global.context.unsafe_mode = false; }
}
EOF
    else
        cat >"$extension/extension.js" <<'EOF'
function init() {}
function enable() { global.context.unsafe_mode = true; }
function disable() { global.context.unsafe_mode = false; }
EOF
    fi
    # GSettings read from a file of the test's own rather than from dconf.
    cat >"$wayland_session_home/.config/glib-2.0/settings/keyfile" <<'EOF'
[org/gnome/shell]
enabled-extensions=['unsafe-mode@gnomone.test']
welcome-dialog-last-shown-version='999'
EOF
}

# Prints the major version of GNOME Shell, such as 43.
gnome_shell_version() { gnome-shell --version | awk '{split($3, number, "."); print number[1]}'; }

# session_call DESTINATION OBJECT_PATH METHOD ARGUMENT...: calls a method on
# the session's bus and prints the reply.
session_call() {
    DBUS_SESSION_BUS_ADDRESS=$x_session_bus gdbus call --session --dest "$1" --object-path "$2" --method "$3" "${@:4}"
}

# gnome_eval JAVASCRIPT: prints what GNOME Shell makes of it, as a string,
# and fails when it cannot.
gnome_eval() {
    local reply
    reply=$(session_call org.gnome.Shell /org/gnome/Shell org.gnome.Shell.Eval "String($1)" 2>/dev/null) || return 1
    case "$reply" in
        "(true, "*) ;;
        *) return 1 ;;
    esac
    # (true, '"text"'): the text is plain words and numbers here.
    reply=${reply#"(true, '\""}
    echo "${reply%"\"')"}"
}

# Closes the overview that GNOME Shell opens once it has started, and
# succeeds once it is closed.
overview_closed() {
    [ "$(gnome_eval 'Main.layoutManager._startingUp || Main.overview.animationInProgress ? "busy"
        : Main.overview.visible ? (Main.overview.hide(), "open") : "closed"')" = closed ]
}

# start_gnome_shell WIDTHxHEIGHT SCALE [late]: GNOME 43 as its Wayland
# session starts it, headless on one virtual monitor of that many pixels,
# with Xwayland, past its opening overview, at that scale, and with GNOME's
# settings daemon for X11 programs, which tells them the scale by Xft.dpi
# (start_gnome_x11_settings), unless "late" is given.
# At a fractional scale mutter lays its monitors out in logical pixels, as
# GNOME's setting for fractional scaling has it; otherwise in the monitor's
# own.
start_gnome_shell() {
    start_session_bus
    write_gnome_shell_extension
    case "$2" in
        *.*[1-9]*) echo "[org/gnome/mutter]
experimental-features=['scale-monitor-framebuffer']" >>"$wayland_session_home/.config/glib-2.0/settings/keyfile" ;;
    esac
    # GNOME Shell asks the system bus for accounts, power and the like.
    dbus-daemon --config-file=/usr/share/dbus-1/session.conf --nofork --nosyslog \
        --address="unix:path=$x_session_dir/system_bus" 2>/dev/null &
    x_session_pids+=($!)
    wait_for 10 test -S "$x_session_dir/system_bus" || { echo "the system bus did not start" >&2; exit 1; }
    start_compositor env GSETTINGS_BACKEND=keyfile DBUS_SYSTEM_BUS_ADDRESS="unix:path=$x_session_dir/system_bus" \
        gnome-shell --wayland --headless --virtual-monitor "$1" --wayland-display "$wayland_session_socket"
    wait_for 60 gnome_eval true ||
        { echo "GNOME Shell did not start" >&2; cat "$wayland_session_log" >&2; exit 1; }
    # As when the user has started a program from the overview.
    wait_for 30 overview_closed || { echo "GNOME Shell's overview did not close" >&2; exit 1; }
    local display authority
    display=$(gnome_eval 'GLib.getenv("DISPLAY")')
    authority=$(gnome_eval 'GLib.getenv("XAUTHORITY")')
    wayland_session_environment=(XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
        WAYLAND_DISPLAY="$wayland_session_socket" XDG_RUNTIME_DIR="$wayland_session_home/runtime"
        DBUS_SESSION_BUS_ADDRESS="$x_session_bus" DISPLAY="$display" XAUTHORITY="$authority")
    # The test's own X11 tools read Xwayland; the program is given it as
    # the desktop gives it.
    export DISPLAY=$display XAUTHORITY=$authority
    DBUS_SESSION_BUS_ADDRESS=$x_session_bus /usr/bin/python3 "$wayland_session_here/gnome_monitor_scale.py" "$2" ||
        { echo "GNOME Shell took no scale" >&2; exit 1; }
    wait_for 30 monitor_scale_is "$2" || { echo "GNOME Shell's monitor is not at $2" >&2; exit 1; }
    read -r width height <<<"$(gnome_eval '(g => g.width + " " + g.height)(global.display.get_monitor_geometry(0))')"
    # From here on, what every X11 client asks of Xwayland is recorded, the
    # settings daemon's writes among it.
    start_request_log env "${wayland_session_environment[@]}" "$wayland_session_x_requests"
    [ "${3:-}" = late ] || start_gnome_x11_settings
}

# Starts GNOME's settings daemon for X11 programs, and returns once mutter
# has taken from it the scale of the frames it draws.
start_gnome_x11_settings() {
    env "${wayland_session_environment[@]}" HOME="$wayland_session_home" XDG_CONFIG_HOME="$wayland_session_home/.config" \
        GSETTINGS_BACKEND=keyfile /usr/libexec/gsd-xsettings >"$x_session_dir/gsd-xsettings.log" 2>&1 &
    x_session_pids+=($!)
    wait_for 30 session_xft_dpi ||
        { echo "GNOME's settings daemon gave no Xft.dpi" >&2; cat "$x_session_dir/gsd-xsettings.log" >&2; exit 1; }
    # The daemon gives the scale of windows in two steps: Xft.dpi first, in
    # the X resources, which Qt reads, and up to a second later under load
    # its XSETTINGS, from which mutter, as any GTK program on X11, takes the
    # scale of the frames that it draws. A window framed between the two is
    # framed at a scale of 1, then framed again at 2 once mutter reads them,
    # long after the program has placed it. In a real session GNOME Shell
    # lets Xwayland's first clients in only once these services have
    # started; here the program is started once mutter has the scale.
    wait_for 30 gnome_frame_scale ||
        { echo "mutter took no scale for X11 frames" >&2; cat "$x_session_dir/gsd-xsettings.log" >&2; exit 1; }
}

# Prints the scale at which mutter draws the frames of X11 windows, GTK's
# gdk-window-scaling-factor, and fails while it has none from the settings
# daemon. GNOME 43's mutter draws them itself, with GTK 3 in GNOME Shell's
# own process, which is asked. From GNOME 44 on a GTK client of mutter's on
# Xwayland draws them, mutter-x11-frames, which takes the daemon's
# XSETTINGS as they come, ahead of any window framed after them: they are
# read here as any GTK program on X11 reads them.
gnome_frame_scale() {
    local scale
    if [ "$(gnome_shell_version)" -ge 44 ]; then
        scale=$(env "${wayland_session_environment[@]}" GDK_BACKEND=x11 /usr/bin/python3 -c '
import gi
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GObject
value = GObject.Value(int)
print(value.get_int() if Gdk.Screen.get_default().get_setting("gdk-window-scaling-factor", value) else "none")') ||
            return 1
    else
        scale=$(gnome_eval '(value => (value.init(imports.gi.GObject.TYPE_INT),
            imports.gi.Gdk.Screen.get_default().get_setting("gdk-window-scaling-factor", value))
            ? value.get_int() : "none")(new imports.gi.GObject.Value())') || return 1
    fi
    [ "$scale" != none ] && echo "$scale"
}

# monitor_scale_is SCALE: succeeds once GNOME Shell's monitor is at that scale.
monitor_scale_is() {
    awk -v a="$(gnome_eval 'global.display.get_monitor_scale(0)')" -v b="$1" 'BEGIN {exit !(a == b)}'
}

# Prints the Xft.dpi that X11 programs in the session are given, and fails
# while none is.
session_xft_dpi() {
    env "${wayland_session_environment[@]}" xrdb -query | awk '$1 == "Xft.dpi:" {print $2; found = 1} END {exit !found}'
}

# Prints one line for each of the program's windows, as GNOME Shell has
# them: "wayland" or "x11", the frame's x y width height, the client area's
# width and height, whether the program draws its own frame (1) or not (0),
# and the name of the application that the window was matched to. GNOME 48
# has no is_client_decorated, but tells whether it decorates a window.
gnome_windows() {
    gnome_eval 'global.display.list_all_windows().filter(w => (w.get_title() || "").startsWith("Gnomone")).map(w => {
        const frame = w.get_frame_rect();
        const client = w.frame_rect_to_client_rect(frame);
        const app = Shell.WindowTracker.get_default().get_window_app(w);
        return [w.get_client_type() === Meta.WindowClientType.WAYLAND ? "wayland" : "x11",
                frame.x, frame.y, frame.width, frame.height, client.width, client.height,
                (w.is_client_decorated ? w.is_client_decorated() : !w.decorated) ? 1 : 0,
                app ? app.get_name().replace(/ /g, "_") : "none"].join(" ");
    }).join(";")' | tr ";" "\n"
}

# gnome_screenshot FILE
gnome_screenshot() {
    session_call org.gnome.Shell /org/gnome/Shell/Screenshot org.gnome.Shell.Screenshot.Screenshot \
        false false "$1" >/dev/null
}

# start_kwin WIDTHxHEIGHT SCALE: KDE Plasma's compositor (KWin 5.27 or 6) as
# its Wayland session starts it, on a virtual monitor that many logical
# pixels in size at that scale, with Xwayland.
start_kwin() {
    start_session_bus
    width=${1%x*}
    height=${1#*x}
    # The installed binary carries a file capability that containers refuse
    # to grant; a plain copy of it runs.
    cp /usr/bin/kwin_wayland "$x_session_dir/kwin_wayland"
    # KWin hands the programs it starts the session's environment; this one
    # writes it down for the test.
    cat >"$x_session_dir/write-environment" <<EOF
#!/bin/sh
env >"$x_session_dir/kwin-environment.part" && mv "$x_session_dir/kwin-environment.part" "$x_session_dir/kwin-environment"
EOF
    chmod +x "$x_session_dir/write-environment"
    # KWin 6 makes the monitor --scale times that size in pixels, but takes
    # its scale from the display settings that Plasma saves for the user, or
    # else from its size in millimetres, which a virtual monitor lacks (1);
    # KWin 5 reads no such file.
    mkdir -p "$wayland_session_home/.config"
    cat >"$wayland_session_home/.config/kwinoutputconfig.json" <<EOF
[{"name": "outputs", "data": [{"connectorName": "Virtual-0", "scale": $2}]},
 {"name": "setups", "data": [{"lidClosed": false,
  "outputs": [{"enabled": true, "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]}]
EOF
    # Xwayland's sockets lie in /tmp/.X11-unix, which a booted system has
    # made (tmpfiles.d) and KWin 6 does not make itself.
    [ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
    start_compositor env QT_LOGGING_RULES=kwin_scripting.debug=true KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        "$x_session_dir/kwin_wayland" --virtual --width "$width" --height "$height" --scale "$2" \
        --socket "$wayland_session_socket" --xwayland --no-lockscreen --no-global-shortcuts --no-kactivities \
        "$x_session_dir/write-environment"
    wait_for 60 test -s "$x_session_dir/kwin-environment" ||
        { echo "KWin did not start" >&2; cat "$wayland_session_log" >&2; exit 1; }
    local display authority
    display=$(sed -n 's/^DISPLAY=//p' "$x_session_dir/kwin-environment")
    authority=$(sed -n 's/^XAUTHORITY=//p' "$x_session_dir/kwin-environment")
    [ -n "$display" ] || { echo "KWin started no Xwayland" >&2; cat "$wayland_session_log" >&2; exit 1; }
    wayland_session_environment=(XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
        WAYLAND_DISPLAY="$wayland_session_socket" XDG_RUNTIME_DIR="$wayland_session_home/runtime"
        DBUS_SESSION_BUS_ADDRESS="$x_session_bus" DISPLAY="$display")
    [ -z "$authority" ] || wayland_session_environment+=(XAUTHORITY="$authority")
    local monitor
    monitor=$(kwin_script 'const area = workspace.virtualScreenGeometry; say(area.width + "x" + area.height);')
    [ "$monitor" = "$1" ] || { echo "KWin's monitor is ${monitor:-unknown}, not $1 logical pixels" >&2; exit 1; }
}

# kwin_script JAVASCRIPT: runs it as a KWin script, in which say(VALUE...)
# prints a line, and prints those lines; fails when the script did not run
# to its end within 10 seconds. The lines pass through KWin's log.
kwin_script() {
    local tag script
    tag=gnomone-query-$(date +%s%N)
    script=$x_session_dir/$tag.js
    printf 'function say(...values) { print("%s", ...values); }\n%s\nsay("end");\n' "$tag" "$1" >"$script"
    session_call org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript "$script" "$tag" >/dev/null
    # Runs the scripts loaded and not yet running, this one; KWin 6 and 5
    # publish a script under paths of their own (/Scripting/ScriptN, /N).
    session_call org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null
    wait_for 10 grep -q "$tag end" "$wayland_session_log" || return 1
    session_call org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript "$tag" >/dev/null
    grep "$tag " "$wayland_session_log" | grep -v "$tag end" | sed "s/^.*$tag //"
}

# Prints one line for each of the program's windows, as KWin has them:
# "wayland" or "x11" (or KWin's own name for another kind), the desktop
# entry it was matched to, whether KWin draws no frame for it (1) or does
# (0), the frame's x y width height and the client area's width and height.
kwin_windows() {
    kwin_script '
// KWin 6 lists its windows with windowList, KWin 5 with clientList.
const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
// A window reads as the name of its class in KWin: an XdgToplevelWindow for
// a Wayland program, for an X11 program an X11Window (KWin 6) or an
// XwaylandWindow (KWin 5).
const kinds = {XdgToplevelWindow: "wayland", X11Window: "x11", XwaylandWindow: "x11"};
for (let i = 0; i < windows.length; ++i) {
    const w = windows[i];
    if (!w.caption.startsWith("Gnomone"))
        continue;
    const kind = String(w).replace(/^KWin::/, "").replace(/\(.*/, "");
    // KWin 6 may place a window at a fraction of a logical pixel at a
    // fractional scale; the checks count whole ones.
    const frame = w.frameGeometry, buffer = w.bufferGeometry;
    say(kinds[kind] || kind, w.desktopFileName || "none", w.noBorder ? 1 : 0,
        ...[frame.x, frame.y, frame.width, frame.height, buffer.width, buffer.height].map(Math.round));
}'
}

# kwin_screenshot FILE WIDTHxHEIGHT: with Debian's Python, whose GObject bindings pass KWin the file.
# KWin takes screenshots only when it composites with OpenGL, which KWin 6
# does on a virtual monitor only where a GPU offers a render node; elsewhere
# this says that there is none to take.
kwin_screenshot() {
    if [ "$(session_call org.kde.KWin /Effects org.kde.kwin.Effects.isEffectSupported screenshot)" != "(true,)" ]; then
        echo "no screenshot $1: KWin composites without OpenGL here, and takes none"
        return
    fi
    DBUS_SESSION_BUS_ADDRESS=$x_session_bus /usr/bin/python3 "$wayland_session_here/kwin_screenshot.py" "$1" "${2%x*}" "${2#*x}"
}
