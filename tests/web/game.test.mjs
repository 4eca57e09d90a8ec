// The web build end to end in Debian's Chromium with a touch screen: the page opens on the
// intro, a tap leads into the hall, a Moffle dragged from the panel stands in the room, the back
// gesture stays in the game, a hidden tab holds still, and the installed page plays offline.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";
import { newTablet, readPng, colourCount, changedShare, siteDir, sharedSession, shotsDir } from "./browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const session = sharedSession();
const shots = shotsDir;

async function openGame(context) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(session.site.url);
  await page.waitForFunction(() => window.moffles && window.moffles.firstFrame, null, { timeout: 60000 });
  return { page, errors };
}

const dump = (page) => page.evaluate(() => window.moffles.dump());
const point = (page, what) => page.evaluate((w) => window.moffles.point(w), what);
async function shot(page, name) {
  const png = await page.screenshot({ path: path.join(shots, name) });
  return readPng(png);
}
// Holds the files matching `pattern` back until the returned function is called.
async function holdBack(context, pattern) {
  let release;
  const held = new Promise((r) => (release = r));
  await context.route(pattern, async (route) => {
    await held;
    await route.continue();
  });
  return release;
}

async function waitForScene(page, scene) {
  await page.waitForFunction((s) => window.moffles.dump()?.scene === s, scene, { timeout: 20000 });
}

// A finger on the glass: down, even moves for `ms`, up; real touch events through the browser.
async function drag(page, cdp, from, to, ms = 500) {
  const at = (p) => [{ x: p[0], y: p[1], id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(from) });
  const steps = 20;
  for (let i = 1; i <= steps; i++) {
    await page.waitForTimeout(ms / steps);
    const t = i / steps;
    await cdp.send("Input.dispatchTouchEvent", {
      type: "touchMove", touchPoints: at([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]) });
  }
  await page.waitForTimeout(100);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

test("a child taps into the house and drags a Moffle from the panel into the hall", async () => {
  const context = await newTablet(session.browser);
  const { page, errors } = await openGame(context);
  const first = await page.evaluate(() => window.moffles.firstFrame);
  assert.equal(first.scene, "Intro");
  console.log(`first frame after ${Math.round(first.ms)} ms, drawn by ${first.renderer}`);

  // The page is the game: the canvas fills the window at its real pixels, nothing scrolls.
  const layout = await page.evaluate(() => {
    const c = document.getElementById("canvas").getBoundingClientRect();
    const canvas = document.getElementById("canvas");
    return { x: c.x, y: c.y, w: c.width, h: c.height, pw: canvas.width, ph: canvas.height,
             scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight,
             touchAction: getComputedStyle(document.body).touchAction,
             select: getComputedStyle(document.body).userSelect };
  });
  assert.deepEqual([layout.x, layout.y, layout.w, layout.h], [0, 0, 1280, 720]);
  assert.deepEqual([layout.pw, layout.ph], [1280, 720]);
  assert.ok(layout.scrollW <= 1280 && layout.scrollH <= 720, "nothing to scroll");
  assert.equal(layout.touchAction, "none");
  assert.equal(layout.select, "none");

  await page.waitForTimeout(1000);
  const intro = await shot(page, "intro.png");
  assert.ok(colourCount(intro) > 100, "the intro is drawn, not a blank canvas");

  const door = await point(page, { component: "IntroTimeline" });
  assert.ok(door, "the intro's way into the house is on the page");
  await page.touchscreen.tap(door[0], door[1]);
  await waitForScene(page, "EntranceHall");
  // The first touch lets the sound out.
  assert.equal(await page.evaluate(() => Module.moffleSound?.ctx?.state), "running");

  await page.waitForTimeout(1500);  // the panel slides in
  const before = await shot(page, "hall-before.png");

  let state = await dump(page);  // also clears the list of sounds heard
  assert.equal(state.world._placementOfMoffle.Dombi, "None", "Dombi starts in the panel");
  const from = await point(page, "SpotDombi");
  const drop = [-6.0, -2.4];  // bare floor by the left wall, clear of doors, stairs and toys
  const to = await point(page, drop);
  assert.ok(from && from[1] > 560, "the panel's spot is at the bottom of the screen");
  const cdp = await context.newCDPSession(page);
  // Listens to what the sound card plays while the finger works.
  await page.evaluate(() => {
    const s = Module.moffleSound, probe = s.ctx.createAnalyser();
    probe.fftSize = 2048;
    s.node.connect(probe);
    const samples = new Float32Array(probe.fftSize);
    window.__peak = 0;
    window.__listening = setInterval(() => {
      probe.getFloatTimeDomainData(samples);
      for (const v of samples) window.__peak = Math.max(window.__peak, Math.abs(v));
    }, 20);
  });
  await drag(page, cdp, from, to);
  await page.waitForTimeout(2000);  // lands and settles
  const peak = await page.evaluate(() => {
    clearInterval(window.__listening);
    return window.__peak;
  });
  assert.ok(peak > 0.01, `the sound card plays the pick-up and the landing (peak ${peak.toFixed(3)})`);

  state = await dump(page);
  assert.equal(state.scene, "EntranceHall");
  assert.equal(state.world._placementOfMoffle.Dombi, "EntranceHall", "Dombi now lives in the hall");
  assert.equal(state.controller._numberOfMoffleDragged, 0, "no drag left running");
  const dombi = state.objects.find((o) => o.path === "GameController/Dombi");
  assert.ok(dombi && dombi.active, "Dombi is in the room");
  assert.ok(Math.abs(dombi.position[0] - drop[0]) < 1.2, `Dombi stands where the finger let go (x ${dombi.position[0]})`);
  assert.ok(state.sounds.some((s) => s.clip === "moffle-pick-1"), "picking Dombi up is heard");

  const hall = await shot(page, "hall.png");
  const box = [Math.round(to[0]) - 60, Math.round(to[1]) - 140, Math.round(to[0]) + 60, Math.round(to[1]) + 20];
  assert.ok(changedShare(before, hall, ...box) > 0.2, "Dombi is seen where it was let go");
  const spot = [Math.round(from[0]) - 40, Math.round(from[1]) - 40, Math.round(from[0]) + 40, Math.round(from[1]) + 40];
  assert.ok(changedShare(before, hall, ...spot) > 0.2, "its spot in the panel is empty now");

  // The back gesture after a touch stays in the game.
  const url = page.url();
  await page.goBack({ timeout: 3000 }).catch(() => {});
  await page.waitForTimeout(300);
  assert.equal(page.url(), url);
  assert.equal((await dump(page)).scene, "EntranceHall", "the game runs on after a back gesture");

  assert.deepEqual(errors, []);
  await context.close();
});

// The house's own sounds wait for the intro's first frame and are made after it; the recorded
// greetings come packed small with the rest of the house and are decoded as they load: each as
// long as its recording and as loud.
test("sounds made after the first frame and greetings decoded from their packed form", async () => {
  const context = await newTablet(session.browser);
  const { page, errors } = await openGame(context);
  const wav = readFileSync(path.resolve(here, "../../content/audio/phone/greeting-english.wav"));
  let rate = 0, data = 0, dataBytes = 0;
  for (let at = 12; at + 8 <= wav.length; at += 8 + wav.readUInt32LE(at + 4) + (wav.readUInt32LE(at + 4) & 1)) {
    const id = wav.toString("latin1", at, at + 4);
    if (id === "fmt ") rate = wav.readUInt32LE(at + 12);
    if (id === "data") [data, dataBytes] = [at + 8, wav.readUInt32LE(at + 4)];
  }
  let peak = 0;
  for (let i = data; i + 1 < data + dataBytes; i += 2) peak = Math.max(peak, Math.abs(wav.readInt16LE(i)) / 32767);
  // The telephone is a room's: its greetings come with the rest of the house.
  await page.waitForFunction(() => window.moffles.restFiles > 0, null, { timeout: 20000 });
  const greeting = await page.evaluate(() => window.moffles.clip("phone/greeting-english"));
  assert.ok(greeting, "the greeting is there");
  assert.ok(Math.abs(greeting[0] - dataBytes / 2 / rate) < 0.02, `the greeting lasts ${greeting[0]} s as recorded`);
  assert.ok(Math.abs(greeting[1] - peak) < 0.1 * peak, `the greeting is as loud as recorded (${greeting[1]} against ${peak})`);
  // A sound of the panel, wanted at the start and heard only in the house.
  await page.waitForFunction(() => (window.moffles.clip("pop") || [0])[0] > 0, null, { timeout: 20000 });
  const pop = await page.evaluate(() => window.moffles.clip("pop"));
  assert.ok(pop[1] > 0.05, `the panel's pop is made and heard (${pop})`);
  assert.equal(await page.evaluate(() => window.moffles.clip("no-such-sound")), null);
  assert.deepEqual(errors, []);
  await context.close();
});

// Right after the first frame the house's sounds are still to be made, a little each frame; one
// played then (a touch at once) is made as it is played and sounds, and a long tune waits for its
// turn and then plays.
test("a sound played right after the first frame is heard", async () => {
  const context = await newTablet(session.browser);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  // Played from the first frame's own call, before any later work has run.
  await page.addInitScript(() => {
    const watch = setInterval(() => {
      if (!window.Module || window.Module.__played) return;
      clearInterval(watch);
      const told = Module.onFirstFrame;
      Module.onFirstFrame = (...a) => {
        told.apply(Module, a);
        window.__played = ["pop", "ui/panel-in", "moffle-pick-1"].map((n) => [n, window.moffles.play(n)]);
      };
      Module.__played = true;
    }, 0);
  });
  await page.goto(session.site.url);
  await page.waitForFunction(() => window.__played, null, { timeout: 60000 });
  for (const [name, [sounding, peak]] of await page.evaluate(() => window.__played)) {
    assert.ok(sounding, `${name} sounds when played right after the first frame`);
    assert.ok(peak > 0.05, `${name} has its samples in the mix (peak ${peak})`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

// A page turned or resized while its code is still on the way: the screen is told once the code
// runs, not before (its exports fail until then).
test("a screen that changes while the code is still loading is told once it runs", async () => {
  const context = await newTablet(session.browser);
  const release = await holdBack(context, "**/moffles.wasm");
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(session.site.url);
  const size = page.viewportSize();
  await page.setViewportSize({ width: size.height, height: size.width });
  await page.waitForTimeout(300);
  await page.setViewportSize(size);
  await page.waitForTimeout(300);
  release();
  await page.waitForFunction(() => window.moffles && window.moffles.firstFrame, null, { timeout: 60000 });
  assert.deepEqual(errors, []);
  await context.close();
});

// The intro's first frame needs only the first part of the download; the rest of the house comes
// after. A child who taps into the house before it has arrived waits at the door, with the
// loading scene over the intro, and walks in once it is there.
test("entering the house before the rest of it has arrived waits for it", async () => {
  const context = await newTablet(session.browser);
  const release = await holdBack(context, "**/rest.data");
  const { page, errors } = await openGame(context);
  const door = await point(page, { component: "IntroTimeline" });
  await page.touchscreen.tap(door[0], door[1]);
  await page.waitForFunction(() => document.body.classList.contains("waiting"), null, { timeout: 20000 });
  await page.waitForTimeout(1500);
  assert.equal((await dump(page)).scene, "Intro", "the room waits for its files");
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("loading")).visibility), "visible");
  await shot(page, "waiting-for-the-house.png");
  release();
  await waitForScene(page, "EntranceHall");
  assert.ok(await page.evaluate(() => window.moffles.restFiles > 100), "the rest of the house is written");
  assert.equal(await page.evaluate(() => document.body.classList.contains("waiting")), false);
  await page.waitForTimeout(1500);
  const hall = await shot(page, "hall-after-waiting.png");
  assert.ok(colourCount(hall) > 100, "the hall is drawn");
  assert.deepEqual(errors, []);
  await context.close();
});

// The rest of the house is written into the game's files by names from the package itself:
// still, only a name of a content file is written, and a package cut short writes nothing.
test("the rest of the house writes content files only, and nothing when cut short", async () => {
  const context = await newTablet(session.browser);
  await context.route("**/rest.data", (route) => route.abort());
  const { page, errors } = await openGame(context);
  const written = await page.evaluate(() => {
    const pack = (files) => {
      const enc = new TextEncoder(), parts = [enc.encode("MOFR"), new Uint8Array(new Uint32Array([files.length]).buffer)];
      for (const [name, body] of files) {
        const n = enc.encode(name);
        parts.push(new Uint8Array(new Uint16Array([n.length]).buffer), n,
                   new Uint8Array(new Uint32Array([body.length]).buffer));
      }
      for (const [, body] of files) parts.push(enc.encode(body));
      const out = new Uint8Array(parts.reduce((a, p) => a + p.length, 0));
      let at = 0;
      for (const p of parts) { out.set(p, at); at += p.length; }
      return out;
    };
    const place = (bytes) => {
      const at = Module._malloc(bytes.length);
      HEAPU8.set(bytes, at);
      const n = Module._moffles_rest(at, bytes.length);
      Module._free(at);
      return n;
    };
    const whole = pack([["../../outside.txt", "x"], ["art/../../up.txt", "x"], ["/content/art/abs.svg", "x"],
                        ["fonts/DejaVuSans.ttf", "x"], ["art/fine/ok.svg", "x"], ["audio/odd name.json", "x"]]);
    return { whole: place(whole), cut: place(whole.subarray(0, whole.length - 3)), junk: place(new Uint8Array(64)) };
  });
  assert.deepEqual(written, { whole: 1, cut: -1, junk: -1 });
  assert.deepEqual(errors, []);
  await context.close();
});

test("a high-density 4:3 tablet gets sharp pixels, the whole room, touches where they land and a pause when hidden", async () => {
  const context = await session.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true,
                                             deviceScaleFactor: 2 });
  const { page, errors } = await openGame(context);
  const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  assert.deepEqual(size, [2048, 1536], "one canvas pixel per device pixel");
  await page.waitForTimeout(500);
  const intro = await shot(page, "intro-4x3.png");
  // The safe area is 16:9: the extra height above and below shows the scene, not black bars.
  for (const [y0, y1] of [[0, 60], [intro.height - 60, intro.height]])
    assert.ok(colourCount(intro, 0, y0, intro.width, y1) > 4, `rows ${y0}-${y1} are drawn`);
  const door = await point(page, { component: "IntroTimeline" });
  await page.touchscreen.tap(door[0], door[1]);
  await waitForScene(page, "EntranceHall");

  // A hidden tab holds the game still (and its sound); shown again, it goes on.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const t0 = (await dump(page)).time;
  await page.waitForTimeout(500);
  assert.equal((await dump(page)).time, t0, "no game time passes while hidden");
  await setHidden(false);
  // On a busy machine a frame of this big canvas can take a tenth of a second (the game's step
  // is held to 1/20 s): wait for the time to move on rather than for a fixed while.
  const goesOn = await page.waitForFunction((t) => window.moffles.dump().time > t + 0.2, t0, { timeout: 10000 })
    .then(() => true, () => false);
  assert.ok(goesOn, "the game goes on when shown");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the page installs and plays offline", async () => {
  const context = await newTablet(session.browser);
  const { page } = await openGame(context);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.orientation, "landscape");
  assert.ok(["fullscreen", "standalone"].includes(manifest.display));
  for (const icon of manifest.icons) {
    const ok = await page.evaluate(async (src) => (await fetch(src)).ok, icon.src);
    assert.ok(ok, `icon ${icon.src} is there`);
  }
  // Every file is kept once the service worker is installed.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith("moffles-")));
    return (await cache.keys()).map((r) => new URL(r.url).pathname);
  });
  for (const f of ["/", "/index.html", "/moffles.js", "/moffles.wasm", "/moffles.data", "/rest.data", "/manifest.webmanifest"])
    assert.ok(kept.includes(f), `${f} is kept for offline play`);

  await context.setOffline(true);
  await session.site.close();  // no server at all, not just a closed network
  await page.reload();
  await page.waitForFunction(() => window.moffles && window.moffles.firstFrame, null, { timeout: 60000 });
  assert.equal((await page.evaluate(() => window.moffles.firstFrame)).scene, "Intro");
  await context.close();
});
