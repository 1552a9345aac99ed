// Serves the site on this machine as a production server should serve it:
// - the page, the service worker and the manifest with "no-cache" and an
//   ETag, so that a browser asks again each time and an unchanged file costs
//   a 304 answer, not a download;
// - every other file, named by its contents, with a year's life, immutable;
// - compressed with gzip for a browser that takes it.
//   node web/serve.mjs FOLDER [PORT]
import { createHash } from "node:crypto";
import { readFile } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};
const Compressible = new Set([".html", ".js", ".css", ".wasm", ".webmanifest", ".svg"]);
const NamedByContents = /-[0-9a-f]{16}\.[^./]+$/;

// The file of the site at a path inside it ("" for the page), or null
// outside the folder.
export function SiteFile(folder, path) {
  let file = normalize(path);
  if (file === "." || file === "" || file.endsWith("/")) file = join(file, "index.html");
  if (file.startsWith("..") || file.startsWith("/")) return null;
  return join(folder, file);
}

// Answers a request for the file; compress: false serves it as a plain
// static server would, with no compression and no caching headers.
export async function ServeFile(request, response, file, { compress = true } = {}) {
  let content;
  try {
    content = await readFile(file);
  } catch {
    response.writeHead(404).end();
    return;
  }
  const headers = { "Content-Type": Types[extname(file)] ?? "application/octet-stream" };
  if (compress) {
    const tag = `"${createHash("sha256").update(content).digest("base64url").slice(0, 22)}"`;
    headers.ETag = tag;
    headers["Cache-Control"] = NamedByContents.test(file) ? "public, max-age=31536000, immutable" : "no-cache";
    headers.Vary = "Accept-Encoding";
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    if (Compressible.has(extname(file)) && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      headers["Content-Encoding"] = "gzip";
      content = gzipSync(content, { level: 9 });
    }
  }
  response.writeHead(200, headers).end(content);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port = "8000"] = process.argv.slice(2);
  createServer((request, response) => {
    const file = SiteFile(folder, decodeURIComponent(new URL(request.url, "http://localhost").pathname).slice(1));
    if (file === null) response.writeHead(404).end();
    else ServeFile(request, response, file);
  }).listen(Number(port), "127.0.0.1");
}
