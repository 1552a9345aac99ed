// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Runs a WebAssembly test program (wasm32-wasi) under Node's WASI, with the
// environment and arguments it is given, and exits with its status: ctest's
// emulator for the web build, as Wine is for the Windows build.
//   node run_under_wasi.mjs PROGRAM.wasm [ARGUMENT ...]
import { readFile } from "node:fs/promises";
import { WASI } from "node:wasi";

const [program, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: "preview1", args: [program, ...args], env: process.env });
const module = await WebAssembly.compile(await readFile(program));
// The imports by their preview1 name, as Node 18 (Debian 12's) takes them:
// it has no getImportObject.
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
