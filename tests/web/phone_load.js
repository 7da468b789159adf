// Loads the served site as a phone would: Chromium as an 800x360 landscape touch screen at two
// device pixels per page pixel, its CPU 4 times slower, the network at 9 Mbit/s with 40 ms of
// latency. Prints the bytes over the wire and the first drawn frame of a first and a second
// visit, then whether a reload with the network off still plays.
//
//   node tests/web/phone_load.js SITE_DIR [--plain] [--mbit N] [--latency MS] [--cpu N]
//
// SITE_DIR (build-web/site) is served as the web command serves it (tools/serve_site.py), or
// with --plain as files are, by Python's http.server, for comparison. The first drawn frame is
// the moment the game first draws on its canvas, counted from the start of the navigation; a
// visit is a new tab of the same browser, so what the first visit kept is there. For the reload
// the server is stopped and the browser told it is offline.
"use strict";

const { spawn } = require("child_process");
const { launchChromium, serve } = require("./harness");

function option(name, fallback) {
  const at = process.argv.indexOf("--" + name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

const siteDir = process.argv[2];
if (!siteDir || siteDir.startsWith("--")) {
  console.error("usage: phone_load.js SITE_DIR [--plain] [--mbit N] [--latency MS] [--cpu N]");
  process.exit(2);
}
const plain = process.argv.includes("--plain");
const mbit = option("mbit", 9);
const latency = option("latency", 40);
const cpu = option("cpu", 4);
const network = {
  offline: false,
  latency: latency,
  downloadThroughput: (mbit * 1e6) / 8,
  uploadThroughput: (mbit * 1e6) / 8,
};
const kTimeoutMs = 120000;

// Notes the first time the page draws on the game's canvas: its frames start with a clear.
function watchFirstDraw() {
  window.__firstGameDraw = null;
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ["fillRect", "drawImage", "putImageData"]) {
    const original = proto[name];
    proto[name] = function (...args) {
      if (window.__firstGameDraw === null && this.canvas && this.canvas.id === "game")
        window.__firstGameDraw = performance.now();
      return original.apply(this, args);
    };
  }
}

// Every request of a target (the page, or the service worker behind it) and its bytes over the
// wire; a response the service worker or a cache gave costs none.
async function countBytes(session, requests) {
  await session.send("Network.enable");
  session.on("Network.responseReceived", (e) => {
    const r = requests.get(e.requestId) || {};
    r.url = e.response.url;
    r.kept = e.response.fromServiceWorker || e.response.fromDiskCache || e.response.fromPrefetchCache;
    r.encoding = (e.response.headers["content-encoding"] || e.response.headers["Content-Encoding"] || "");
    requests.set(e.requestId, r);
  });
  session.on("Network.loadingFinished", (e) => {
    const r = requests.get(e.requestId) || {};
    r.bytes = e.encodedDataLength;
    requests.set(e.requestId, r);
  });
}

async function throttle(session, conditions) {
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions", conditions);
}

// Python's own file server, as the web command served the site before it had one of its own.
function servePlain(dir) {
  const port = 18000 + Math.floor(Math.random() * 2000);
  const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1",
    "--directory", dir], { stdio: "ignore" });
  process.once("exit", () => server.kill());
  return new Promise((resolve) => setTimeout(() => resolve({
    url: "http://127.0.0.1:" + port,
    close: async () => server.kill(),
  }), 1000));
}

async function main() {
  const server = plain ? await servePlain(siteDir) : await serve(siteDir);
  const url = server.url + "/";
  const { browser, close } = await launchChromium();
  // The service worker fetches on its own; it gets the same network and its bytes count too.
  const workerRequests = new Map();
  const workerSessions = [];
  let conditions = network;
  browser.on("targetcreated", async (target) => {
    if (target.type() !== "service_worker") return;
    try {
      const session = await target.createCDPSession();
      workerSessions.push(session);
      await countBytes(session, workerRequests);
      await throttle(session, conditions);
    } catch (e) {
      console.log("phone_load: the service worker could not be throttled: " + e.message);
    }
  });

  async function visit(name) {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 360, deviceScaleFactor: 2, isMobile: true,
      hasTouch: true, isLandscape: true });
    await page.evaluateOnNewDocument(watchFirstDraw);
    const session = await page.createCDPSession();
    const requests = new Map();
    await countBytes(session, requests);
    await throttle(session, conditions);
    await session.send("Emulation.setCPUThrottlingRate", { rate: cpu });
    workerRequests.clear();
    const wallStart = Date.now();
    await page.goto(url, { waitUntil: "domcontentloaded", timeout: kTimeoutMs });
    let drawnAt = null;
    try {
      await page.waitForFunction(() => window.__firstGameDraw !== null,
        { timeout: kTimeoutMs, polling: 50 });
      drawnAt = await page.evaluate(() => window.__firstGameDraw);
    } catch (e) {
      drawnAt = null;
    }
    // What comes after the first frame (the service worker's own copy of the site) counts too.
    await new Promise((resolve) => setTimeout(resolve, 3000));
    let bytes = 0;
    const files = [];
    for (const r of [...requests.values(), ...workerRequests.values()]) {
      if (!r.url || r.kept || !r.bytes) continue;
      bytes += r.bytes;
      files.push(r.url.replace(/^.*\//, "/") + " " + (r.bytes / 1e6).toFixed(3) + (r.encoding ? " " + r.encoding : ""));
    }
    console.log("phone_load: " + name + ": first drawn frame " +
      (drawnAt === null ? "never (within " + kTimeoutMs / 1000 + " s)" : (drawnAt / 1000).toFixed(2) + " s") +
      ", " + (bytes / 1e6).toFixed(2) + " MB over the wire (" + ((Date.now() - wallStart) / 1000).toFixed(1) + " s wall)");
    for (const f of files) console.log("phone_load:     " + f + " MB");
    // Where the time to the first frame went, as the page marks it.
    const marks = await page.evaluate(() => [
      ...performance.getEntriesByType("paint").filter((p) => p.name === "first-contentful-paint")
        .map((p) => "page drawn " + (p.startTime / 1000).toFixed(2)),
      ...performance.getEntriesByType("mark").filter((m) => m.name.startsWith("grillvane:"))
        .map((m) => m.name.slice(10) + " " + (m.startTime / 1000).toFixed(2))]);
    if (marks.length) console.log("phone_load:     at (s): " + marks.join(", "));
    return page;
  }

  console.log("phone_load: " + siteDir + (plain ? " served as files are" : " served by tools/serve_site.py") + " as an 800x360 touch phone (2 device pixels per pixel), CPU " +
    cpu + "x slower, " + mbit + " Mbit/s, " + latency + " ms");
  const first = await visit("first visit");
  await first.close();
  const second = await visit("second visit");

  // The network off: no server, and the page and the service worker both told so.
  await server.close();
  conditions = { ...network, offline: true };
  const pageSession = await second.createCDPSession();
  await throttle(pageSession, conditions);
  for (const s of workerSessions) await throttle(s, conditions).catch(() => {});
  await second.evaluate(() => (window.__firstGameDraw = null));
  let plays = false;
  let why = "";
  try {
    await second.reload({ waitUntil: "domcontentloaded", timeout: 30000 });
    await second.waitForFunction(() => window.__firstGameDraw !== null, { timeout: 60000, polling: 100 });
    // Playing: the game's frames go on.
    const frameOf = () => second.evaluate(() => (window.grillvane && window.grillvane.trace ? window.grillvane.trace().frame : -1));
    const before = await frameOf();
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const after = await frameOf();
    plays = after > before && before >= 0;
    if (!plays) why = " (frames " + before + " then " + after + ")";
  } catch (e) {
    why = " (" + e.message.split("\n")[0] + ")";
  }
  console.log("phone_load: reload with the network off: " + (plays ? "plays" : "does not play" + why));
  await close();
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
