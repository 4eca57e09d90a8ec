// Figures of the web build, one `name value unit` a line (tools/bench): the whole download
// compressed, file by file, as the server sends it (gzip) and with brotli; and the time from the
// page's start to the intro's first drawn frame in headless Chromium, median of fresh visits, on
// all the machine's cores and held to two.
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync, brotliCompressSync, constants } from "node:zlib";
import { launchBrowser, serveSite, newTablet, siteDir } from "./browser.mjs";

const runs = Number(process.env.MOFFLES_WEB_BENCH_RUNS || 7);
let raw = 0, gzip = 0, brotli = 0;
for (const name of readdirSync(siteDir)) {
  const file = path.join(siteDir, name);
  if (!statSync(file).isFile()) continue;
  const data = readFileSync(file);
  raw += data.length;
  gzip += gzipSync(data, { level: 9 }).length;
  brotli += brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
console.log(`web/bundle_raw ${raw} bytes`);
console.log(`web/bundle_compressed ${gzip} bytes`);
console.log(`web/bundle_brotli ${brotli} bytes`);

// The median and the longest of fresh first visits: a new context has no HTTP cache and no
// service worker.
async function firstFrames(cores) {
  const site = await serveSite();
  const browser = await launchBrowser({ cores });
  const times = [];
  try {
    for (let i = 0; i < runs; i++) {
      const context = await newTablet(browser);
      const page = await context.newPage();
      await page.goto(site.url);
      await page.waitForFunction(() => window.moffles && window.moffles.firstFrame, null, { timeout: 60000 });
      const first = await page.evaluate(() => window.moffles.firstFrame);
      if (first.scene !== "Intro") throw new Error(`the first frame showed ${first.scene}`);
      times.push(first.ms);
      await context.close();
    }
  } finally {
    await browser.close();
    await site.close();
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(times.length / 2)], max: times[times.length - 1] };
}

const all = await firstFrames();
console.log(`web/first_frame ${all.median.toFixed(0)} ms`);
console.log(`web/first_frame_max ${all.max.toFixed(0)} ms`);
// A cheap tablet's two cores: Chromium and everything it starts held to two processors.
const two = await firstFrames(2);
console.log(`web/first_frame_two_cores ${two.median.toFixed(0)} ms`);
console.log(`web/first_frame_two_cores_max ${two.max.toFixed(0)} ms`);
