// A small static server for the web build, on 127.0.0.1 only. Files are sent gzip-compressed
// when the browser takes it, as a real host would, and are always revalidated (ETag), so a
// rebuilt game is seen on the next load. Run: node serve.mjs --root DIR [--port N]   (0: a free port)
import { createServer } from "node:http";
import { promises as fs } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};
const COMPRESSED = new Set([".html", ".js", ".mjs", ".wasm", ".data", ".json", ".webmanifest", ".svg"]);

// The file a request names inside `root`, or null: nothing outside the folder is ever served.
export function fileFor(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, "http://localhost").pathname);
  } catch {
    return null;
  }
  if (name.includes("\0")) return null;
  if (name.endsWith("/")) name += "index.html";
  const file = path.resolve(root, "." + path.posix.normalize(name));
  const rel = path.relative(root, file);
  if (rel === "" || rel.startsWith("..") || path.isAbsolute(rel)) return null;
  return file;
}

export function startServer(root, port = 0) {
  root = path.resolve(root);
  const gzipped = new Map();  // file -> {mtimeMs, body}
  const server = createServer(async (req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    const file = fileFor(root, req.url);
    let stat;
    try {
      stat = file && (await fs.stat(file));
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const ext = path.extname(file);
    const gzip = COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "");
    const etag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${gzip ? "-gz" : ""}"`;
    const headers = {
      "Content-Type": TYPES[ext] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: etag,
      "X-Content-Type-Options": "nosniff",
      Vary: "Accept-Encoding",
    };
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = await fs.readFile(file);
    if (gzip) {
      let z = gzipped.get(file);
      if (!z || z.mtimeMs !== stat.mtimeMs) {
        z = { mtimeMs: stat.mtimeMs, body: gzipSync(body, { level: 6 }) };
        gzipped.set(file, z);
      }
      body = z.body;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      resolve({ server, url, close: () => new Promise((r) => server.close(r)) });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const arg = (name, fallback) => {
    const i = process.argv.indexOf(name);
    return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
  };
  const root = arg("--root", null);
  if (!root) {
    console.error("serve.mjs: --root DIR is needed");
    process.exit(2);
  }
  const { url } = await startServer(root, Number(arg("--port", "8080")));
  console.log(`serving ${root} at ${url}`);
}
