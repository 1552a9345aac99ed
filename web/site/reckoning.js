// The reckoning of the desktop program, compiled to WebAssembly from the same
// sources, so that the page gives the same text to the last bit: the page
// calls ReckonAltitude and JudgeTypedText through this module alone.

const encoder = new TextEncoder();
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
    // of it, as the desktop's boxes ask it.
    JudgeTypedText(text) {
      const units = new Uint16Array(memory.buffer, exports.TypedTextBuffer(text.length), text.length);
      for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
      const verdict = exports.JudgeTypedText();
      return { accepted: (verdict & 1) !== 0, showCommaWarning: (verdict & 2) !== 0 };
    },
  };
}
