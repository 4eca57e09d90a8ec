// Shared by the browser test and the web benchmark: Debian's Chromium (the one on PATH) driven
// by playwright-core, the built page served on 127.0.0.1, and a PNG reader for screenshots.
import { before, after } from "node:test";
import { accessSync, constants, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { inflateSync } from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { startServer } from "./serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.MOFFLES_WEB_SITE || path.resolve(here, "../../build-web/site");

export function chromiumOnPath() {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const file = path.join(dir, "chromium");
    try {
      accessSync(file, constants.X_OK);
      return file;
    } catch {}
  }
  throw new Error("no chromium on PATH (Debian's package: chromium)");
}

// The `count` processors that were idlest over the last half second: on a machine shared with
// other work, two busy processors would measure the neighbours rather than the game. Where the
// kernel's counters cannot be read, the first ones.
function idlestCores(count) {
  const sample = () => {
    try {
      return readFileSync("/proc/stat", "latin1").split("\n").filter((l) => /^cpu\d+ /.test(l)).map((l) => {
        const v = l.trim().split(/\s+/), n = v.slice(1).map(Number);
        return { cpu: Number(v[0].slice(3)), idle: n[3] + (n[4] || 0), all: n.reduce((a, b) => a + b, 0) };
      });
    } catch {
      return [];
    }
  };
  const a = sample();
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 500);
  const b = sample();
  const allowed = new Set(a.map((x) => x.cpu));
  const idle = b.filter((x) => allowed.has(x.cpu)).map((x) => {
    const before = a.find((y) => y.cpu === x.cpu);
    return { cpu: x.cpu, share: (x.idle - before.idle) / Math.max(1, x.all - before.all) };
  });
  if (idle.length < count) return Array.from({ length: count }, (_, i) => i);
  return idle.sort((p, q) => q.share - p.share).slice(0, count).map((x) => x.cpu).sort((p, q) => p - q);
}

// Chromium held to `cores` processors (a cheap tablet's two; MOFFLES_WEB_CORES names them, as
// "0,1"), through taskset: a small script in a fresh folder starts it so. Null where taskset is
// missing.
function pinnedChromium(cores) {
  let taskset = null;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    try {
      accessSync(path.join(dir, "taskset"), constants.X_OK);
      taskset = path.join(dir, "taskset");
      break;
    } catch {}
  }
  if (!taskset) return null;
  const dir = mkdtempSync(path.join(tmpdir(), "moffles-chromium-"));
  const file = path.join(dir, "chromium");
  const list = process.env.MOFFLES_WEB_CORES || idlestCores(cores).join(",");
  writeFileSync(file, `#!/bin/sh\nexec ${taskset} -c ${list} ${chromiumOnPath()} "$@"\n`, { mode: 0o755 });
  return file;
}

// Headless, offline-minded Chromium; the sandbox only refuses to start as root. With `cores`,
// every process of the browser runs on that many processors only.
export async function launchBrowser({ cores } = {}) {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  let executablePath = chromiumOnPath();
  if (cores) {
    executablePath = pinnedChromium(cores);
    if (!executablePath) throw new Error("no taskset on PATH to hold Chromium to " + cores + " cores");
  }
  return chromium.launch({ executablePath, headless: true, args });
}

export async function serveSite() {
  return startServer(siteDir, 0);
}

// A touch-screen tablet held in landscape.
export async function newTablet(browser) {
  return browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, isMobile: false,
                              deviceScaleFactor: 1 });
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium's screenshots are) to {width, height, rgba}.
export function readPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG");
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buffer.length) {
    const len = buffer.readUInt32BE(pos);
    const type = buffer.toString("latin1", pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error("only 8-bit, non-interlaced PNGs");
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error("only RGB and RGBA PNGs");
    } else if (type === "IDAT") {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rgba = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = v & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) rgba[(y * width + x) * 4 + k] = row[x * channels + k];
      rgba[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
    [prev, row] = [row, prev];
  }
  return { width, height, rgba };
}

// How many distinct colours (to 4 bits a channel) a box of the picture holds.
export function colourCount(png, x0 = 0, y0 = 0, x1 = png.width, y1 = png.height) {
  const seen = new Set();
  for (let y = Math.max(0, y0); y < Math.min(png.height, y1); y++)
    for (let x = Math.max(0, x0); x < Math.min(png.width, x1); x++) {
      const i = (y * png.width + x) * 4;
      seen.add(((png.rgba[i] >> 4) << 8) | ((png.rgba[i + 1] >> 4) << 4) | (png.rgba[i + 2] >> 4));
    }
  return seen.size;
}

// The share of pixels of a box that differ (by more than a little) between two pictures.
export function changedShare(a, b, x0, y0, x1, y1) {
  let changed = 0, all = 0;
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++, all++) {
      const i = (y * a.width + x) * 4;
      const d = Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                Math.abs(a.rgba[i + 2] - b.rgba[i + 2]);
      if (d > 48) changed++;
    }
  return all ? changed / all : 0;
}

export const shotsDir = process.env.MOFFLES_WEB_SHOTS || path.resolve(siteDir, "../shots");

// The site served and one browser for the whole of a test file, both closed after it; the
// folder for its screenshots made.
export function sharedSession() {
  const session = { browser: null, site: null };
  before(async () => {
    mkdirSync(shotsDir, { recursive: true });
    session.site = await serveSite();
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    await session.site?.close();
  });
  return session;
}
