// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// The reckoning of the desktop program, compiled to WebAssembly from the same
// sources, so that the page gives the same text to the last bit: the page
// calls ReckonAltitude and JudgeTypedText through this module alone.

const encoder = new TextEncoder();
// How many UTF-16 units of a typed run the module judges at a time.
const TypedSlice = 4096;
const decoder = new TextDecoder();

// The reckoning reads no file, clock or environment; what its C library asks
// of the host answers as a system without them would.
function WasiImports(memory) {
  const Unsupported = 52;
  return {
    wasi_snapshot_preview1: new Proxy({}, {
      get: (_, name) => {
        if (name === "proc_exit") {
          return (status) => { throw new Error(`reckoning exited with ${status}`); };
        }
        if (name === "environ_sizes_get" || name === "args_sizes_get") {
          return (count, size) => {
            const view = new DataView(memory().buffer);
            view.setUint32(count, 0, true);
            view.setUint32(size, 0, true);
            return 0;
          };
        }
        if (name === "environ_get" || name === "args_get") return () => 0;
        return () => Unsupported;
      },
    }),
  };
}

async function Instantiate(fetched, imports) {
  const response = await fetched;
  if (!response.ok) throw new Error(`${response.url}: ${response.status}`);
  // A server that does not call it application/wasm still serves the bytes.
  if (response.headers.get("Content-Type")?.startsWith("application/wasm")) {
    return WebAssembly.instantiateStreaming(response, imports);
  }
  return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}

// The reckoning, from the response to the module's fetch (main.js fetches
// it while this script is on its way).
export async function LoadReckoning(fetched) {
  let memory;
  const { instance } = await Instantiate(fetched, WasiImports(() => memory));
  const exports = instance.exports;
  memory = exports.memory;
  exports._initialize();

  return {
    // The altitude text for the two texts of the input boxes.
    ReckonAltitude(heightText, shadowText) {
      const height = encoder.encode(heightText);
      const shadow = encoder.encode(shadowText);
      const buffer = exports.TextBuffer(height.length + shadow.length);
      const bytes = new Uint8Array(memory.buffer, buffer, height.length + shadow.length);
      bytes.set(height);
      bytes.set(shadow, height.length);
      const length = exports.ReckonAltitude(height.length);
      return decoder.decode(new Uint8Array(memory.buffer, exports.ResultText(), length));
    },

    // The verdict of FilterKey on what a keyboard types, every UTF-16 unit
    // of it, as the desktop's boxes ask it. An input method can commit tens
    // of thousands of units at once; they are judged a slice at a time, so
    // that the module's memory grows once, at the first slice, and the run
    // is taken only when every slice is.
    JudgeTypedText(text) {
      let accepted = true;
      let showCommaWarning = false;
      let start = 0;
      do {
        const slice = text.slice(start, start + TypedSlice);
        // The buffer first: making room may grow the memory, which takes
        // away any view of it made before.
        const buffer = exports.TypedTextBuffer(slice.length);
        const units = new Uint16Array(memory.buffer, buffer, slice.length);
        for (let i = 0; i < slice.length; ++i) units[i] = slice.charCodeAt(i);
        const verdict = exports.JudgeTypedText();
        accepted &&= (verdict & 1) !== 0;
        showCommaWarning ||= (verdict & 2) !== 0;
        start += TypedSlice;
      } while (start < text.length);
      return { accepted, showCommaWarning };
    },
  };
}
