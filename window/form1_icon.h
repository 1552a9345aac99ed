// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

// The sun drawn in the XPM pictures under data/icons, at 32 and 16 pixels.
QIcon Form1Icon();
