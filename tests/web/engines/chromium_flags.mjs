// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// How the tests and the benchmark start Debian's Chromium.
export const ChromiumPath = process.env.CHROMIUM ?? "/usr/bin/chromium";

// Chromium would otherwise reach for Google's services at every start, which
// this network refuses; as root it runs only without its sandbox.
export const ChromiumFlags = [
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-quic",
  "--no-first-run",
  "--disable-gpu",
  ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
];
