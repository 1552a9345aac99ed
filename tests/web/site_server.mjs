// Serves a folder of static files on the loopback, under a path of its own,
// as any static web server would: the page must work from any path.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

export const SitePath = "/a/path/of/its/own/";

export async function ServeSite(folder) {
  const sockets = new Set();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (!path.startsWith(SitePath)) {
      response.writeHead(404).end();
      return;
    }
    let file = normalize(path.slice(SitePath.length));
    if (file === "." || file.endsWith("/")) file = join(file, "index.html");
    if (file.startsWith("..")) {
      response.writeHead(404).end();
      return;
    }
    try {
      const content = await readFile(join(folder, file));
      response.writeHead(200, { "Content-Type": Types[extname(file)] ?? "application/octet-stream" }).end(content);
    } catch {
      response.writeHead(404).end();
    }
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
    // Stops answering at once, as a network gone away would.
    async stop() {
      for (const socket of sockets) socket.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}
