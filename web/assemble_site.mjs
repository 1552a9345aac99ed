// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Lays out the site of one build: copies its files, puts the page's icons
// inline, names each file by its contents but the page, its manifest and
// the service worker, which keep the addresses that people and browsers
// know them by, and gives the service worker the build's name and the list
// of its files. A page thus never loads a file of another build, with or
// without the worker, and a new build changes the names of just the files
// that changed.
//   node assemble_site.mjs OUT_DIR MODULE [PATH_IN_SITE=SOURCE ...]
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, extname, join } from "node:path";

const [outDir, modulePath, ...entries] = process.argv.slice(2);

const KeepNames = new Set(["index.html", "manifest.webmanifest", "sw.js"]);
const TextTypes = new Set([".html", ".webmanifest", ".js", ".css", ".svg"]);

function Digest(...contents) {
  const hash = createHash("sha256");
  for (const content of contents) hash.update(content);
  return hash.digest("hex").slice(0, 16);
}

const files = new Map([["gnomone.wasm", readFileSync(modulePath)]]);
for (const entry of entries) {
  const [name, source] = entry.split("=");
  files.set(name, readFileSync(source));
}

// The page's icons go inline, as data: addresses. A browser fetches a page's
// icons at its load, which can come before its first paint, and the fetch
// would then share the network with what the paint waits for.
const ImageTypes = { ".png": "image/png" };
const page = files.get("index.html").toString().replaceAll(/<link rel="icon" href="([^"]+)"/g, (link, name) => {
  const type = ImageTypes[extname(name)];
  if (!files.has(name) || !type) throw new Error(`an icon that cannot go inline: ${name}`);
  const inline = `data:${type};base64,${files.get(name).toString("base64")}`;
  files.delete(name);
  return `<link rel="icon" href="${inline}"`;
});
const Count = (pattern) => (page.match(pattern) ?? []).length;
if (Count(/rel="icon"/g) !== Count(/<link rel="icon" href="data:/g)) {
  throw new Error('an icon link not written as <link rel="icon" href="FILE">');
}
files.set("index.html", Buffer.from(page));

// Where a text file names another file of the site, in quotes, as it is or
// after "./".
function Rename(content, from, to) {
  return content.replaceAll(`"${from}"`, `"${to}"`).replaceAll(`"./${from}"`, `"./${to}"`);
}
const Names = (content) => [...files.keys()].filter((name) => Rename(content, name, "") !== content);

// A file is named once every file that it names has its final name, so that
// a change anywhere renames everything that leads to it.
const renamed = new Map();
const pending = new Map(files);
while (pending.size > 0) {
  const ready = [...pending].filter(([name, content]) =>
    !TextTypes.has(extname(name)) || Names(content.toString()).every((other) => other === name || renamed.has(other)));
  if (ready.length === 0) throw new Error(`files that name each other: ${[...pending.keys()]}`);
  for (const [name, content] of ready) {
    let final = content;
    if (TextTypes.has(extname(name))) {
      let text = content.toString();
      for (const [from, to] of renamed) text = Rename(text, from, to);
      final = Buffer.from(text);
    }
    const finalName = KeepNames.has(name) ? name : name.replace(/(\.[^./]+)$/, `-${Digest(final)}$1`);
    files.set(name, final);
    renamed.set(name, finalName);
    pending.delete(name);
  }
}

const site = new Map([...files].map(([name, content]) => [renamed.get(name), content]));
const worker = site.get("sw.js");
site.delete("sw.js");
const names = [...site.keys()].sort();
const build = Digest(...names.flatMap((name) => [name, site.get(name)]));
// The page itself is asked for as its folder.
const address = (name) => (name === "index.html" ? "./" : name);
const named = names.filter((name) => !KeepNames.has(name));
const unnamed = names.filter((name) => KeepNames.has(name)).map(address);
site.set("sw.js", Buffer.from(worker.toString()
  .replace("%BUILD%", build)
  .replace('"%NAMED_FILES%"', JSON.stringify(named))
  .replace('"%OTHER_FILES%"', JSON.stringify(unnamed))));

rmSync(outDir, { recursive: true, force: true });
for (const [name, content] of site) {
  mkdirSync(dirname(join(outDir, name)), { recursive: true });
  writeFileSync(join(outDir, name), content);
}
console.log(`Site of build ${build} in ${outDir}`);
