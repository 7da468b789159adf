// What one frame of a played level costs in the browser: the page plays it in real time, one
// frame per animation frame, with the built-in player, and reports the module's own measure of
// each frame (input, the engine's frame, the draw list and the canvas calls; the browser
// rasterises the canvas afterwards, outside it) and the page's whole call.
//
//   node tests/web/frame_time.js SITE_DIR [LEVEL] [SECONDS]    (default level 20, 30 s)
"use strict";

const { launchChromium, serve } = require("./harness");

function summary(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
  const mean = sorted.reduce((a, b) => a + b, 0) / sorted.length;
  return "mean " + mean.toFixed(0) + " µs, median " + at(0.5).toFixed(0) + ", 95th percentile " +
    at(0.95).toFixed(0) + ", max " + sorted[sorted.length - 1].toFixed(0);
}

async function main() {
  const [siteDir, level = "20", seconds = "30"] = process.argv.slice(2);
  if (!siteDir) {
    console.error("usage: frame_time.js SITE_DIR [LEVEL] [SECONDS]");
    process.exit(2);
  }
  const server = await serve(siteDir, {}, true);
  const { browser, close } = await launchChromium();
  const page = await browser.newPage();
  const url = server.url + "/?autoplay&seed=1&level=" + level +
    "&seconds=" + seconds + "&save-dir=frame-time";
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.grillvane !== undefined, { timeout: 30000 });
  const status = await page.evaluate(() => window.grillvane.ended);
  if (status !== 0) throw new Error("the run ended with status " + status);
  // As in the window: the first frames load pictures at their drawn sizes.
  const frames = (await page.evaluate(() => window.grillvane.frameMicros())).slice(50);
  const calls = (await page.evaluate(() => window.grillvane.stepMicros())).slice(50);
  const isolated = await page.evaluate(() => window.crossOriginIsolated);
  console.log("web_frame_time: level " + level + ", " + frames.length + " frames" +
    (isolated ? "" : " (coarse clock)") + ", work per frame " + summary(frames));
  console.log("web_frame_time: the page's whole call per frame " + summary(calls));
  await close();
  await server.close();
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
