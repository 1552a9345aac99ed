// Lays out the site of one build: copies its files, names the WebAssembly
// module by its contents, and gives the service worker the build's name and
// the list of its files.
//   node assemble_site.mjs OUT_DIR MODULE [PATH_IN_SITE=SOURCE ...]
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";

const [outDir, modulePath, ...entries] = process.argv.slice(2);

function Digest(...contents) {
  const hash = createHash("sha256");
  for (const content of contents) hash.update(content);
  return hash.digest("hex").slice(0, 16);
}

const moduleBytes = readFileSync(modulePath);
const moduleFile = `gnomone-${Digest(moduleBytes)}.wasm`;

rmSync(outDir, { recursive: true, force: true });
const files = new Map([[moduleFile, moduleBytes]]);
for (const entry of entries) {
  const [name, source] = entry.split("=");
  let content = readFileSync(source);
  if (name === "reckoning.js" || name === "index.html") {
    content = Buffer.from(content.toString().replaceAll("%WASM_FILE%", moduleFile));
  }
  files.set(name, content);
}

const worker = files.get("sw.js");
files.delete("sw.js");
const names = [...files.keys()].sort();
const build = Digest(...names.flatMap((name) => [name, files.get(name)]));
// The page itself is asked for as its folder.
const cached = names.map((name) => (name === "index.html" ? "./" : name));
files.set("sw.js", Buffer.from(worker.toString()
  .replace("%BUILD%", build)
  .replace('"%FILES%"', JSON.stringify(cached))));

for (const [name, content] of files) {
  mkdirSync(dirname(join(outDir, name)), { recursive: true });
  writeFileSync(join(outDir, name), content);
}
console.log(`Site of build ${build} in ${outDir}`);
