// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// Serves a folder of the site on the loopback, under a path of its own (the
// page must work from any path), as web/serve.mjs serves it in production.
// A test can hold a file back, as a slow network would, or answer for it,
// and reads the log of what was asked and answered.
import { createServer } from "node:http";
import { ServeFile, SiteFile } from "../../web/serve_file.mjs";

export const SitePath = "/a/path/of/its/own/";

// options.compress: false serves the files plainly, as the simplest static
// server would, and options.lastModified adds the files' times, as nginx and
// Python's http.server do (web/serve_file.mjs). options.intercept(path), asked first for every path under
// the site's, may return a promise to wait for before answering, or
// { status, type, body } to answer with instead.
export async function ServeSite(folder, { compress = true, lastModified = false, intercept = () => null } = {}) {
  const sockets = new Set();
  const log = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    response.on("finish", () => log.push({ path: path.slice(SitePath.length), status: response.statusCode }));
    const name = path.startsWith(SitePath) ? path.slice(SitePath.length) : null;
    const answer = name === null ? null : await intercept(name);
    if (answer?.status) {
      response.writeHead(answer.status, { "Content-Type": answer.type ?? "text/plain" }).end(answer.body ?? "");
      return;
    }
    const file = name === null ? null : SiteFile(folder, name);
    if (file === null) {
      // With a body: Chromium shows an empty 404 as its own error page, of
      // another origin, where a test could not ask about the site's worker.
      response.writeHead(404, { "Content-Type": "text/plain" }).end("Not found");
      return;
    }
    await ServeFile(request, response, file, { compress, lastModified });
  });
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    url: origin + SitePath,
    log,
    // Stops answering at once, as a network gone away would.
    async stop() {
      for (const socket of sockets) socket.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}
