// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Serves the site on this machine as a production server should serve it
// (serve_file.mjs), on the loopback, until interrupted.
//   node web/serve.mjs FOLDER [PORT]
import { createServer } from "node:http";
import { ServeFile, SiteFile } from "./serve_file.mjs";

const [folder, port = "8000"] = process.argv.slice(2);
createServer((request, response) => {
  const file = SiteFile(folder, decodeURIComponent(new URL(request.url, "http://localhost").pathname).slice(1));
  if (file === null) response.writeHead(404).end();
  else ServeFile(request, response, file);
}).listen(Number(port), "127.0.0.1");
