// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// How a file of the site is answered, as a production server should:
// - the page, the service worker and the manifest with "no-cache" and an
//   ETag, so that a browser asks again each time and an unchanged file costs
//   a 304 answer, not a download;
// - every other file, named by its contents, with a year's life, immutable;
// - compressed with gzip for a browser that takes it.
// serve.mjs serves the site so; the tests serve it so, and also as servers
// that send none of these headers do.
import { createHash } from "node:crypto";
import { readFile, stat } from "node:fs/promises";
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
// static server would, with no compression and no caching headers, and
// lastModified: true adds the file's time, and a 304 to a request that has
// it, as nginx and Python's http.server do with no Cache-Control: a browser
// then keeps the file for a while on its own judgment.
export async function ServeFile(request, response, file, { compress = true, lastModified = false } = {}) {
  let content;
  let modified;
  try {
    content = await readFile(file);
    modified = (await stat(file)).mtime;
  } catch {
    response.writeHead(404).end();
    return;
  }
  const headers = { "Content-Type": Types[extname(file)] ?? "application/octet-stream" };
  if (lastModified) {
    headers["Last-Modified"] = modified.toUTCString();
    const since = Date.parse(request.headers["if-modified-since"] ?? "");
    if (Math.floor(modified.getTime() / 1000) <= since / 1000) {
      response.writeHead(304, headers).end();
      return;
    }
  }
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
