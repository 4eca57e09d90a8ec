// Every screen shape in Debian's Chromium with a touch screen: a phone and a tablet held upright
// (the house in a band, the hint to turn in the dark above and below, a request for the whole
// screen sideways at the first touch), a notched phone held sideways (every button clear of the
// notch) and a turn in the middle of a game. A Moffle let go below the room lands where the
// child can see it, and stays in view after a turn and a resize. No session logs a warning.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { readPng, colourCount, siteDir, sharedSession, shotsDir } from "./browser.mjs";

const session = sharedSession();
const shots = shotsDir;

// A phone or tablet with a touch screen. The page's calls for the whole screen and for the
// lock are counted (and still made).
async function device(viewport, deviceScaleFactor = 1) {
  const context = await session.browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor });
  await context.addInitScript(() => {
    window.__asked = { fullscreen: 0, lock: 0 };
    const fullscreen = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (...a) {
      window.__asked.fullscreen++;
      return fullscreen.apply(this, a);
    };
    if (screen.orientation && screen.orientation.lock) {
      const lock = screen.orientation.lock.bind(screen.orientation);
      screen.orientation.lock = (o) => {
        window.__asked.lock++;
        return lock(o);
      };
    }
  });
  return context;
}

// One note of the browser that no line of the page causes: the software GPU's remark that a
// screenshot of the test had to wait for the canvas's pixels. Everything else counts, from the
// console and from the browser's own log (interventions such as "Ignored attempt to cancel",
// deprecations, violations).
const notOurs = (text) =>
  /GL Driver Message \(OpenGL, Performance, [^)]*\): GPU stall due to ReadPixels/.test(text);

// Opens the game and gathers everything the console hears above a plain log: console warnings
// and errors, uncaught exceptions and the browser's own notes (interventions, violations).
async function openGame(context, { insets } = {}) {
  const page = await context.newPage();
  const heard = [];
  page.on("console", (m) => {
    if ((m.type() === "warning" || m.type() === "error") && !notOurs(m.text())) heard.push(`${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => heard.push(`exception: ${e}`));
  const cdp = await context.newCDPSession(page);
  await cdp.send("Log.enable");
  cdp.on("Log.entryAdded", ({ entry }) => {
    if ((entry.level === "warning" || entry.level === "error") && !notOurs(entry.text))
      heard.push(`${entry.level} (${entry.source}): ${entry.text}`);
  });
  if (insets) await setInsets(page, cdp, insets);
  await page.goto(session.site.url);
  await page.waitForFunction(() => window.moffles && window.moffles.firstFrame, null, { timeout: 60000 });
  return { page, cdp, heard };
}

// A notch: Chromium's own emulation of the safe-area insets when it has one, else the page's
// probe of env(safe-area-inset-*) is given the same values.
async function setInsets(page, cdp, { left = 0, top = 0, right = 0, bottom = 0 }) {
  try {
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { left, top, right, bottom } });
  } catch {
    await page.addInitScript((css) => {
      document.addEventListener("DOMContentLoaded", () => {
        const style = document.createElement("style");
        style.textContent = css;
        document.head.appendChild(style);
      });
    }, `#safe { left: ${left}px !important; top: ${top}px !important; right: ${right}px !important; bottom: ${bottom}px !important; }`);
  }
}

const dump = (page) => page.evaluate(() => window.moffles.dump());
const point = (page, what) => page.evaluate((w) => window.moffles.point(w), what);
const box = (page, name) => page.evaluate((n) => window.moffles.box(n), name);
const rectOf = (page, selector) => page.evaluate((s) => {
  const r = document.querySelector(s).getBoundingClientRect();
  return r.width > 0 && getComputedStyle(document.querySelector(s)).display !== "none" ? [r.x, r.y, r.width, r.height] : null;
}, selector);
const canvasRect = (page) => rectOf(page, "#canvas");
async function shot(page, name) {
  return readPng(await page.screenshot({ path: path.join(shots, name) }));
}
async function waitForScene(page, scene) {
  await page.waitForFunction((s) => window.moffles.dump()?.scene === s, scene, { timeout: 20000 });
}

async function enterHall(page) {
  const door = await point(page, { component: "IntroTimeline" });
  assert.ok(door, "the intro's way into the house is on the page");
  await page.touchscreen.tap(door[0], door[1]);
  await waitForScene(page, "EntranceHall");
  await page.waitForTimeout(1500);  // the panel slides in
}

// A finger on the glass: down, even moves for `ms`, up; real touch events through the browser.
async function drag(page, cdp, from, to, ms = 500) {
  const at = (p) => [{ x: p[0], y: p[1], id: 1, radiusX: 6, radiusY: 6, force: 1 }];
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

const inside = (b, r, slack = 0.5) =>
  b[0] >= r[0] - slack && b[1] >= r[1] - slack && b[0] + b[2] <= r[0] + r[2] + slack && b[1] + b[3] <= r[1] + r[3] + slack;

// The Moffle stands in the room on screen with all of it inside `view` (feet, head and sides),
// or it went back to the panel.
async function assertMoffleInView(page, name, view, what) {
  const state = await dump(page);
  assert.equal(state.controller._numberOfMoffleDragged, 0, `${what}: no drag left running`);
  const placement = state.world._placementOfMoffle[name];
  if (placement === "None") return "panel";
  assert.equal(placement, state.scene, `${what}: ${name} lives in this room`);
  const moffle = state.objects.find((o) => o.path === `GameController/${name}`);
  assert.ok(moffle && moffle.active, `${what}: ${name} is shown`);
  const [x, y] = moffle.position;
  // Its feet and the top of its head (a Moffle stands about 2.2 units tall).
  const feet = await point(page, [x, y - 0.3]), head = await point(page, [x, y + 2.2]);
  for (const [p, part] of [[feet, "feet"], [head, "head"]])
    assert.ok(p[0] >= view[0] && p[0] <= view[0] + view[2] && p[1] >= view[1] && p[1] <= view[1] + view[3],
              `${what}: ${name}'s ${part} at ${p.map(Math.round)} are inside ${view.map(Math.round)} (world ${x.toFixed(2)}, ${y.toFixed(2)})`);
  return "room";
}

const SPOTS = ["SpotDombi", "SpotBimmel", "SpotTivra", "SpotZibba"];

// Held upright, on a phone and on a tablet: the house is a band across the middle with the
// hint above and below; the panel, the paint button and the doors lie in the band at a size a
// finger hits; a Moffle let go in the dark band below lands in view.
for (const shape of [
  { name: "phone", viewport: { width: 390, height: 844 }, scale: 2, leastSpot: 44 },
  { name: "tablet", viewport: { width: 810, height: 1080 }, scale: 1, leastSpot: 60 },
]) {
  test(`an upright ${shape.name}: the house in a band, the hint to turn, buttons for a finger, nothing lost below`, async () => {
    const context = await device(shape.viewport, shape.scale);
    const { page, cdp, heard } = await openGame(context);
    const { width: w, height: h } = shape.viewport;
    const band = await canvasRect(page);
    assert.equal(band[2], w, "the band spans the width");
    assert.ok(Math.abs(band[3] - w * 0.75) < 1, `the band is 4:3 (${band[3]} high)`);
    assert.ok(Math.abs(band[1] - (h - band[3]) / 2) < 1, "the band is in the middle");
    const pixels = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.equal(pixels[0], w * shape.scale, "the canvas draws only the band");
    assert.ok(Math.abs(pixels[1] - w * 0.75 * shape.scale) <= 1, `the canvas draws only the band (${pixels[1]} rows)`);

    // The hint fills the dark above and below, and never the house.
    const top = await rectOf(page, "#turn"), bottom = await rectOf(page, "#turn-below");
    assert.ok(top && bottom, "the hint to turn shows in both bands");
    assert.ok(top[1] + top[3] <= band[1] + 0.5 && bottom[1] >= band[1] + band[3] - 0.5, "the hint stays out of the house");
    await page.waitForTimeout(1200);  // the tablet in the hint is on its way round
    const intro = await shot(page, `upright-${shape.name}-intro.png`);
    const hintPixels = colourCount(intro, 0, 0, intro.width, Math.floor(band[1] * shape.scale));
    assert.ok(hintPixels > 12, `the hint is drawn (${hintPixels} colours in the top band)`);
    assert.ok(colourCount(intro, 0, Math.ceil(band[1] * shape.scale), intro.width,
                          Math.floor((band[1] + band[3]) * shape.scale)) > 100, "the intro is drawn in the band");

    await enterHall(page);
    // The first touch asked for the whole screen and for the lock sideways.
    const asked = await page.evaluate(() => window.__asked);
    assert.equal(asked.fullscreen, 1, "the first tap asks for the whole screen");
    assert.ok(asked.lock <= 1, "the lock is asked at most once");

    // Panel, spots and the paint button in the band, big enough and far enough apart.
    const spots = [];
    for (const s of SPOTS) spots.push(await box(page, s));
    for (const [i, b] of spots.entries()) {
      assert.ok(inside(b, band), `${SPOTS[i]} ${b.map(Math.round)} lies in the band`);
      assert.ok(b[2] >= shape.leastSpot, `${SPOTS[i]} is ${b[2].toFixed(1)} px across`);
    }
    assert.ok(spots[1][0] - spots[0][0] >= shape.leastSpot + 6, "the spots lie apart");
    const paint = await box(page, "ChangeButton");
    assert.ok(inside(paint, band) && paint[2] >= shape.leastSpot * 0.85, `the paint button ${paint.map(Math.round)} lies in the band, big enough`);
    for (const arrow of ["ArrowLeft", "ArrowRight"]) {
      const b = await box(page, arrow);
      assert.ok(b && inside(b, band), `the door's ${arrow} lies in the band`);
    }

    // Dombi taken from the panel and let go in the dark below the house.
    const from = await point(page, "SpotDombi");
    await drag(page, cdp, from, [w * 0.3, h - 30]);
    await page.waitForTimeout(2500);  // falls and lands
    const where = await assertMoffleInView(page, "Dombi", band, "let go below the house");
    assert.equal(where, "room", "let go beside the panel, it stays in the room");
    await shot(page, `upright-${shape.name}-hall.png`);

    // A touch cut short by the browser (a system gesture) cancels quietly and leaves no drag.
    const spot = await point(page, "SpotBimmel");
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: spot[0], y: spot[1], id: 2 }] });
    await page.waitForTimeout(100);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
    await page.waitForTimeout(500);
    assert.equal((await dump(page)).controller._numberOfMoffleDragged, 0, "a cancelled touch leaves no drag");

    // The doors' hit areas, clipped to the band, are a small finger's size; a tap on the left
    // door's arrow opens it and walks into the kitchen.
    for (const door of ["DoorLeft", "DoorRight"]) {
      const b = await box(page, door);
      const x0 = Math.max(b[0], band[0]), x1 = Math.min(b[0] + b[2], band[0] + band[2]);
      assert.ok(x1 - x0 >= 44 && b[3] >= 44, `${door}'s hit area ${b.map(Math.round)} is a finger's size in the band`);
    }
    await shot(page, `upright-${shape.name}-doors.png`);
    const arrow = await box(page, "ArrowLeft");
    await page.touchscreen.tap(arrow[0] + arrow[2] / 2, arrow[1] + arrow[3] / 2);
    await waitForScene(page, "Kitchen");

    assert.deepEqual(heard, [], "the console stays clean");
    await context.close();
  });
}

test("a notched phone held sideways: every button and door clear of the notch, the room drawn under it", async () => {
  const viewport = { width: 844, height: 390 };
  const insets = { left: 47, right: 47, top: 0, bottom: 21 };
  const context = await device(viewport, 2);
  const { page, cdp, heard } = await openGame(context, { insets });
  const safeRect = await page.evaluate(() => {
    const r = document.getElementById("safe").getBoundingClientRect();
    return [r.x, r.y, r.width, r.height];
  });
  assert.deepEqual(safeRect, [47, 0, 844 - 94, 390 - 21], "the page reads the insets");
  const full = await canvasRect(page);
  assert.deepEqual(full, [0, 0, 844, 390], "the canvas still fills the glass");
  const clear = safeRect;

  await page.waitForTimeout(800);
  for (const b of ["WebsiteButton", "StoreButton"]) {
    const r = await box(page, b);
    assert.ok(r && inside(r, clear), `the parents' ${b} ${r?.map(Math.round)} is clear of the notch`);
  }
  // The parents' gate: its backdrop covers the whole glass, its keys stay clear of the notch.
  const corner = await box(page, "WebsiteButton");
  await page.touchscreen.tap(corner[0] + corner[2] / 2, corner[1] + corner[3] / 2);
  await page.waitForTimeout(1200);
  const backdrop = await box(page, "WebsiteGate");
  assert.ok(backdrop && inside(full, backdrop, 1), `the gate's backdrop ${backdrop?.map(Math.round)} covers the glass`);
  for (const key of ["Key1", "Key3", "Key0", "Check", "Exit"]) {
    const r = await box(page, key);
    assert.ok(r && inside(r, clear), `the gate's ${key} ${r?.map(Math.round)} is clear of the notch`);
  }
  await shot(page, "notched-phone-gate.png");
  const exit = await box(page, "Exit");
  await page.touchscreen.tap(exit[0] + exit[2] / 2, exit[1] + exit[3] / 2);
  await page.waitForTimeout(1200);
  await enterHall(page);
  for (const name of ["ChangeButton", "MofflePanel", ...SPOTS, "ArrowLeft", "ArrowRight"]) {
    const r = await box(page, name);
    assert.ok(r && inside(r, clear), `${name} ${r?.map(Math.round)} is clear of the notch`);
  }
  const hall = await shot(page, "notched-phone-hall.png");
  // Under the notch the room goes on: its wall, not black, at both edges.
  for (const x0 of [0, hall.width - 60])
    assert.ok(colourCount(hall, x0, 0, x0 + 60, hall.height) > 6, `the room is drawn under the notch at x ${x0}`);

  // Dombi let go below the room, at the bottom edge by the notch.
  await drag(page, cdp, await point(page, "SpotDombi"), [100, 388]);
  await page.waitForTimeout(2500);
  await assertMoffleInView(page, "Dombi", clear, "let go at the bottom edge");
  assert.deepEqual(heard, [], "the console stays clean");
  await context.close();
});

test("a turn in the middle of a game and a resize keep the house and bring every Moffle into view", async () => {
  const context = await device({ width: 1024, height: 768 }, 1);
  const { page, cdp, heard } = await openGame(context);
  await enterHall(page);
  // Let go at the very bottom of a 4:3 tablet, below the room's floor.
  await drag(page, cdp, await point(page, "SpotDombi"), [260, 766]);
  await drag(page, cdp, await point(page, "SpotTivra"), [760, 700]);
  await page.waitForTimeout(2500);
  for (const m of ["Dombi", "Tivra"])
    assert.equal(await assertMoffleInView(page, m, await canvasRect(page), "4:3 tablet"), "room");
  const before = await dump(page);

  // Turned upright: the band and its hint; then back sideways at 16:9.
  await page.setViewportSize({ width: 768, height: 1024 });
  await page.waitForTimeout(1200);
  assert.ok(await rectOf(page, "#turn"), "upright, the hint shows");
  for (const m of ["Dombi", "Tivra"])
    assert.equal(await assertMoffleInView(page, m, await canvasRect(page), "turned upright"), "room");
  await shot(page, "turn-upright.png");

  await page.setViewportSize({ width: 1280, height: 720 });
  await page.waitForTimeout(1200);
  assert.equal(await rectOf(page, "#turn"), null, "sideways, no hint");
  assert.deepEqual(await canvasRect(page), [0, 0, 1280, 720], "sideways the house fills the window");
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [1280, 720]);
  for (const m of ["Dombi", "Tivra"])
    assert.equal(await assertMoffleInView(page, m, [0, 0, 1280, 720], "resized to 16:9"), "room");
  await shot(page, "turn-16x9.png");

  const after = await dump(page);
  assert.equal(after.scene, "EntranceHall", "the game went on in the same room");
  for (const m of ["Dombi", "Bimmel", "Tivra", "Zibba"])
    assert.equal(after.world._placementOfMoffle[m], before.world._placementOfMoffle[m], `${m} is where it was`);
  assert.deepEqual(heard, [], "the console stays clean");
  await context.close();
});

test("the loading scene shows the download arriving", async () => {
  const context = await device({ width: 1280, height: 720 }, 1);
  const page = await context.newPage();
  // A slow line: every file of the game trickles in.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 40, downloadThroughput: (20 * 1024 * 1024) / 8, uploadThroughput: 1024 * 1024 });
  const seen = [];
  await page.goto(session.site.url);
  let shotTaken = false;
  for (let i = 0; i < 200; i++) {
    const s = await page.evaluate(() => ({ p: window.moffles.progress, done: !!window.moffles.firstFrame,
                                           walker: document.getElementById("walker").style.transform }));
    if (s.done) break;
    seen.push(s);
    if (!shotTaken && s.p > 0.3 && s.p < 0.9) {
      const png = await shot(page, "loading.png");
      assert.ok(colourCount(png) > 20, "the loading scene is drawn, not bare dots");
      shotTaken = true;
    }
    await page.waitForTimeout(100);
  }
  await page.waitForFunction(() => window.moffles.firstFrame, null, { timeout: 60000 });
  assert.ok(shotTaken, "the loading scene was seen half way");
  const ps = seen.map((s) => s.p);
  assert.ok(ps.some((p) => p > 0 && p < 1), "progress between nothing and all was shown");
  for (let i = 1; i < ps.length; i++) assert.ok(ps[i] >= ps[i - 1], "progress never goes back");
  assert.ok(seen.some((s) => s.walker !== seen[0].walker), "Dombi walks on as the house arrives");
  assert.equal(await page.evaluate(() => window.moffles.progress), 1, "all of it arrived");
  await context.close();
});
