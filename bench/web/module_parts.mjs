// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Tells what each part of the linked WebAssembly module costs: its code and
// data, summed from wasm-ld's link map by where each piece came from, and the
// same bytes gzipped at level 9 on their own. The figures are before
// Binaryen's optimizer, which shrinks every part a little.
//   node bench/web/module_parts.mjs MAP MODULE
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";

const Parts = [
  ["ours", /CMakeFiles|libreckoning\.a/],
  ["MPFR", /libmpfr\.a/],
  ["GMP", /libgmp\.a/],
  ["C++ library", /libc\+\+(abi)?\.a/],
  ["C library", /libc\.a|libwasi-emulated|crt1/],
  ["compiler-rt", /clang_rt/],
  ["strings merged by the linker, from every part", /^<internal>/],
];

const [mapFile, moduleFile] = process.argv.slice(2);
const module = readFileSync(moduleFile);
const pieces = new Map(Parts.map(([name]) => [name, { code: 0, data: 0, bytes: [] }]));
let section = "";
for (const line of readFileSync(mapFile, "utf8").split("\n")) {
  // Address, offset in the file and size, then an output section, an input
  // section indented by eight, or a symbol indented by sixteen.
  const match = /^\s*\S+\s+([0-9a-f]+)\s+([0-9a-f]+) ( *)(\S.*)$/.exec(line);
  if (!match) continue;
  const [, offset, size, indent, what] = match;
  if (indent.length === 0) {
    // The data's output sections (.rodata, .data) follow DATA; .bss is
    // zeros, which the file does not hold.
    section = what.startsWith(".") && what !== ".bss" ? "DATA" : what;
  } else if (indent.length === 8 && (section === "CODE" || section === "DATA")) {
    const [name] = Parts.find(([, from]) => from.test(what)) ?? [what];
    if (!pieces.has(name)) pieces.set(name, { code: 0, data: 0, bytes: [] });
    const part = pieces.get(name);
    const start = parseInt(offset, 16);
    const length = parseInt(size, 16);
    part[section === "CODE" ? "code" : "data"] += length;
    part.bytes.push(module.subarray(start, start + length));
  }
}
for (const [name, { code, data, bytes }] of pieces) {
  const gzipped = gzipSync(Buffer.concat(bytes), { level: 9 }).length;
  console.log(`${name}: ${code + data} bytes (code ${code}, data ${data}), ${gzipped} gzipped alone`);
}
