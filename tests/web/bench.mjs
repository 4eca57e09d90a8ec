// Figures of the web build, one `name value unit` a line (tools/bench): the whole download
// compressed, file by file, as the server sends it (gzip) and with brotli, and what of it the
// first frame waits for; and the time from the page's start to the intro's first drawn frame in
// headless Chromium, median of fresh visits, on all the machine's cores and held to two.
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync, brotliCompressSync, constants } from "node:zlib";
import { launchBrowser, serveSite, newTablet, siteDir } from "./browser.mjs";

const runs = Number(process.env.MOFFLES_WEB_BENCH_RUNS || 7);
let raw = 0, gzip = 0, brotli = 0, rest = 0;
for (const name of readdirSync(siteDir)) {
  const file = path.join(siteDir, name);
  if (!statSync(file).isFile()) continue;
  const data = readFileSync(file);
  raw += data.length;
  const packed = gzipSync(data, { level: 9 }).length;
  gzip += packed;
  if (name === "rest.data") rest = packed;
  brotli += brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
console.log(`web/bundle_raw ${raw} bytes`);
console.log(`web/bundle_compressed ${gzip} bytes`);
console.log(`web/bundle_brotli ${brotli} bytes`);
console.log(`web/bundle_first_compressed ${gzip - rest} bytes`);

// The median and the longest of fresh first visits: a new context has no HTTP cache and no
// service worker.
async function firstFrames(cores) {
  const site = await serveSite();
  const browser = await launchBrowser({ cores });
  const times = [], ready = [], rest = [];
  try {
    for (let i = 0; i < runs; i++) {
      const context = await newTablet(browser);
      const page = await context.newPage();
      await page.goto(site.url);
      await page.waitForFunction(() => window.moffles && window.moffles.firstFrame, null, { timeout: 60000 });
      const first = await page.evaluate(() => window.moffles.firstFrame);
      if (first.scene !== "Intro") throw new Error(`the first frame showed ${first.scene}`);
      times.push(first.ms);
      ready.push(await page.evaluate(() => window.moffles.readyMs));
      // The rest of the house: when it is in place after the page started, and how long writing
      // it into the game's files held the page (a frame of the intro).
      const placed = await page.waitForFunction(() => window.moffles.rest, null, { timeout: 60000 })
        .then((h) => h.jsonValue(), () => null);
      if (placed) rest.push(placed);
      await context.close();
    }
  } finally {
    await browser.close();
    await site.close();
  }
  const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
  // Of the time to the first frame: until the code is compiled and the first part of the content
  // is in, and from there the game's own start (its first scenes, pictures, sounds, the window).
  const known = ready.every((r) => typeof r === "number");
  return { median: median(times), max: Math.max(...times), ready: known ? median(ready) : NaN,
           start: known ? median(times.map((t, i) => t - ready[i])) : NaN,
           restAt: rest.length ? median(rest.map((r) => r.at)) : NaN,
           restMs: rest.length ? median(rest.map((r) => r.ms)) : NaN };
}

// The figures of one set of runs; `cores` names the runs held to fewer processors.
function report(r, cores) {
  console.log(`web/first_frame${cores} ${r.median.toFixed(0)} ms`);
  console.log(`web/first_frame${cores}_max ${r.max.toFixed(0)} ms`);
  console.log(`web/first_frame${cores}_ready ${r.ready.toFixed(0)} ms`);
  console.log(`web/first_frame${cores}_start ${r.start.toFixed(0)} ms`);
  console.log(`web/rest_in_place${cores} ${r.restAt.toFixed(0)} ms`);
  console.log(`web/rest_writing${cores} ${r.restMs.toFixed(0)} ms`);
}

report(await firstFrames(), '');
// A cheap tablet's two cores: Chromium and everything it starts held to two processors.
report(await firstFrames(2), '_two_cores');
