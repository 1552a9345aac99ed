#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Gnomone developers
#
# SPDX-License-Identifier: MIT

# Runs a test program on Qt's X11 platform, on an X server of its own with
# no window manager, stopped when the program ends.
# Usage: on_x_server.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/../app/x_session.sh"
start_x_session 1024x768
QT_QPA_PLATFORM=xcb "$@"
