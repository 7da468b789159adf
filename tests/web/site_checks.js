// The browser test's checks of the site around the game: how the web command's server sends its
// files, the loading screen, the manifest and icons, the service worker's copy (a second visit,
// a reload with no network, a new version put up) and the screen for a phone held upright.
// browser_test.js runs them after its checks of the game itself.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const { serve } = require("./harness");

const repo = path.resolve(__dirname, "..", "..");

// One request to the server as it is: the status, the headers and the body as sent.
function request(base, pathName, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(base + pathName, { headers: headers }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on("error", reject);
  });
}

// The files of a site, as its index.html names them: the module's and the page's scripts.
function siteInfo(siteDir) {
  const html = fs.readFileSync(path.join(siteDir, "index.html"), "utf8");
  const info = JSON.parse(html.match(/window\.grillvaneSite = (\{.*?\});<\/script>/)[1]);
  info.scripts = [...html.matchAll(/<script src="([^"]+)"/g)].map((m) => m[1]);
  return info;
}

function pngSize(bytes) {
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

// A copy of the site as the next version would be: the page's script and the module's script
// changed (a comment each), everything else the same, put together by the same tool.
function nextVersion(siteDir, into) {
  const info = siteInfo(siteDir);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "grillvane-next-"));
  const moduleDir = path.join(work, "module");
  const pageDir = path.join(work, "source", "platform", "web", "page");
  fs.mkdirSync(moduleDir);
  fs.mkdirSync(pageDir, { recursive: true });
  for (const role of ["js", "wasm", "data"])
    fs.copyFileSync(path.join(siteDir, info.files[role].name), path.join(moduleDir, "grillvane." + role));
  fs.appendFileSync(path.join(moduleDir, "grillvane.js"), "\n// the next version\n");
  for (const name of fs.readdirSync(path.join(repo, "platform", "web", "page")))
    fs.copyFileSync(path.join(repo, "platform", "web", "page", name), path.join(pageDir, name));
  fs.appendFileSync(path.join(pageDir, "grillvane_page.js"), "// the next version\n");
  fs.symlinkSync(path.join(repo, "assets"), path.join(work, "source", "assets"));
  execFileSync("python3", [path.join(repo, "tools", "make_site.py"), moduleDir, path.join(work, "source"), into],
    { stdio: ["ignore", "ignore", "inherit"] });
  fs.rmSync(work, { recursive: true, force: true });
  return siteInfo(into);
}

function replaceDir(dir, withDir) {
  for (const name of fs.readdirSync(dir)) fs.rmSync(path.join(dir, name), { recursive: true });
  for (const name of fs.readdirSync(withDir)) fs.copyFileSync(path.join(withDir, name), path.join(dir, name));
}

// The game plays: its frames go on.
async function playing(page) {
  try {
    await page.waitForFunction(() => window.grillvane && window.grillvane.trace() && window.grillvane.trace().frame > 5,
      { timeout: 60000 });
  } catch (e) {
    const seen = await page.evaluate(() => ({ url: location.href, loading: window.grillvane && window.grillvane.loading(),
      log: window.grillvane ? window.grillvane.log.slice(-3) : [] })).catch((why) => String(why));
    throw new Error("the game does not play: " + JSON.stringify(seen));
  }
  const before = await page.evaluate(() => window.grillvane.trace().frame);
  await new Promise((resolve) => setTimeout(resolve, 700));
  return (await page.evaluate(() => window.grillvane.trace().frame)) > before;
}

// How the page's service worker stands.
function workerState(page) {
  return page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    const state = (w) => (w ? w.state : null);
    return { installing: state(reg && reg.installing), waiting: state(reg && reg.waiting),
      active: state(reg && reg.active), controlled: navigator.serviceWorker.controller !== null,
      caches: await caches.keys() };
  });
}

// What the service worker of the page's version keeps, once it has taken over.
async function workerCache(page) {
  try {
    await page.waitForFunction(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return reg && reg.active && reg.active.state === "activated" && navigator.serviceWorker.controller !== null &&
        (await caches.keys()).length === 1;
    }, { timeout: 60000, polling: 200 });
  } catch (e) {
    throw new Error("the service worker did not take over: " + JSON.stringify(await workerState(page)));
  }
  return page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return { names: names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
}

async function siteChecks({ check, expect, same, browser, base, siteDir, outDir }) {
  const info = siteInfo(siteDir);
  const wasm = "/" + info.files.wasm.name;

  await check("the server sends each file compressed as the browser accepts, with its type and cache rules", async () => {
    const plainWasm = fs.readFileSync(path.join(siteDir, info.files.wasm.name));
    const br = await request(base, wasm, { "Accept-Encoding": "gzip, deflate, br" });
    same([br.status, br.headers["content-encoding"], br.headers["content-type"]], [200, "br", "application/wasm"], "the module, brotli");
    expect(/max-age=31536000/.test(br.headers["cache-control"]) && /immutable/.test(br.headers["cache-control"]),
      "a versioned file is kept for ever: " + br.headers["cache-control"]);
    expect(zlib.brotliDecompressSync(br.body).equals(plainWasm), "the brotli copy is not the module");
    expect(br.body.length < plainWasm.length / 2, "the brotli copy is " + br.body.length + " bytes");
    const gz = await request(base, wasm, { "Accept-Encoding": "gzip" });
    same(gz.headers["content-encoding"], "gzip", "the module, gzip only");
    expect(zlib.gunzipSync(gz.body).equals(plainWasm), "the gzip copy is not the module");
    const none = await request(base, wasm, { "Accept-Encoding": "identity, br;q=0" });
    same([none.headers["content-encoding"], none.body.length], [undefined, plainWasm.length], "the module as it is");
    const page = await request(base, "/", { "Accept-Encoding": "br" });
    same([page.status, page.headers["content-type"], page.headers["cache-control"]],
      [200, "text/html; charset=utf-8", "no-cache"], "the page is asked again every time");
    const again = await request(base, "/", { "Accept-Encoding": "br", "If-None-Match": page.headers.etag });
    same([again.status, again.body.length], [304, 0], "an unchanged page");
    same((await request(base, "/sw.js")).headers["cache-control"], "no-cache", "the service worker");
    const manifest = await request(base, "/" + fs.readdirSync(siteDir).find((n) => n.endsWith(".webmanifest")));
    same(manifest.headers["content-type"], "application/manifest+json", "the manifest's type");
    same((await request(base, "/../CMakeLists.txt")).status, 404, "a path out of the site");
  });

  await check("while the module downloads the page shows the title and a bar that follows the bytes", async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport({ width: 800, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
        isLandscape: true });
      const session = await page.createCDPSession();
      await session.send("Network.enable");
      // Slow enough to watch the bar move: about three seconds for the module.
      await session.send("Network.emulateNetworkConditions",
        { offline: false, latency: 40, downloadThroughput: 250000, uploadThroughput: 250000 });
      await page.goto(base + "/?seed=1&save-dir=loading", { waitUntil: "domcontentloaded" });
      const seen = [];
      let title = null, pictured = false;
      for (let i = 0; i < 400; i++) {
        // The bar as drawn: the share of its fill the clip leaves, beside the bytes counted.
        const now = await page.evaluate(() => {
          if (!window.grillvane) return null;
          const clip = getComputedStyle(document.querySelector("#loading .fill")).clipPath;
          const hidden = clip.match(/inset\(\S+ ([0-9.]+)%/);
          return { ...window.grillvane.loading(), drawn: hidden ? 1 - Number(hidden[1]) / 100 : null };
        });
        if (now) {
          if (now.shown && title === null) {
            title = await page.evaluate(() => {
              const screen = document.getElementById("loading");
              const box = screen.querySelector(".title").getBoundingClientRect();
              // The game's own pictures, decoded: the kitchen, the sign, the chef, the plaque.
              const pictures = [...screen.querySelectorAll("img.piece")].filter((i) => i.complete && i.naturalWidth > 0);
              return { text: screen.querySelector(".title").textContent, height: box.height,
                pictures: pictures.length, bar: screen.querySelector(".bar svg") !== null };
            });
          }
          // The picture of it half-way (README: docs/web-loading.png).
          if (!pictured && now.shown && now.drawn > 0.4) {
            await page.screenshot({ path: path.join(outDir, "web-loading.png") });
            pictured = true;
          }
          seen.push(now);
          if (!now.shown) break;
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      same(title && [title.text, title.pictures, title.bar], ["Grillvane", 14, true], "the loading screen");
      expect(title.height > 30, "the title is " + title.height + " px high");
      const between = seen.filter((s) => s.shown && s.drawn > 0.02 && s.drawn < 0.98);
      expect(new Set(between.map((s) => s.drawn)).size >= 3,
        "the bar stood at " + JSON.stringify(seen.map((s) => s.drawn)));
      expect(between.every((s, i) => i === 0 || s.drawn >= between[i - 1].drawn), "the bar went back: " +
        between.map((s) => s.drawn).join(" "));
      expect(between.every((s) => Math.abs(s.drawn - s.share) < 0.01), "the bar is not where the bytes are: " +
        JSON.stringify(between));
      const last = seen[seen.length - 1];
      same([last.shown, last.share], [false, 1], "after the first frame");
      expect(await page.evaluate(() => window.grillvane.started.then(() => true)), "the game did not start");
    } finally {
      await context.close();
    }
  });

  await check("the manifest names the game, landscape and full screen, and icons of the usual sizes", async () => {
    const page = await browser.newPage();
    try {
      await page.goto(base + "/?seed=1&save-dir=manifest", { waitUntil: "load" });
      const session = await page.createCDPSession();
      const got = await session.send("Page.getAppManifest");
      same(got.errors, [], "the manifest's errors");
      const manifest = JSON.parse(got.data);
      same([manifest.name, manifest.display, manifest.orientation, manifest.theme_color, manifest.start_url],
        ["Grillvane", "fullscreen", "landscape", "#2b3a55", "./"], "the manifest");
      const sizes = [];
      for (const icon of manifest.icons) {
        const png = await request(base, "/" + icon.src);
        same([png.status, png.headers["content-type"]], [200, "image/png"], icon.src);
        const [w, h] = pngSize(png.body);
        same(w + "x" + h, icon.sizes, icon.src + " is drawn at its size");
        sizes.push(icon.sizes + " " + icon.purpose);
      }
      same(sizes, ["192x192 any", "512x512 any", "512x512 maskable"], "the icons");
      const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
      same(installabilityErrors.map((e) => e.errorId), [], "what keeps it from being installed");
    } finally {
      await page.close();
    }
  });

  await check("a second visit opens from the service worker's copy, and a reload with no network plays", async () => {
    // A server and a browser profile of its own, so this visit is a first one and its network
    // can go away.
    const own = await serve(siteDir);
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(own.url + "/?seed=1&save-dir=offline", { waitUntil: "load" });
      expect(await playing(page), "the first visit does not play");
      const kept = await workerCache(page);
      same(kept.names, ["grillvane-" + info.version], "the caches");
      for (const role of ["js", "wasm", "data", "font"])
        expect(kept.files.includes("/" + info.files[role].name), "not kept: " + info.files[role].name);
      expect(kept.files.includes("/"), "the page is not kept");

      const fromNetwork = [];
      page.on("response", (r) => {
        if (!r.fromServiceWorker() && /\.[0-9a-f]{10}\./.test(r.url())) fromNetwork.push(r.url());
      });
      await page.goto(own.url + "/?seed=1&save-dir=offline", { waitUntil: "load" });
      expect(await playing(page), "the second visit does not play");
      same(fromNetwork, [], "files of the second visit that came from the network");

      await own.close();
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: "load" });
      expect(await playing(page), "the reload with no network does not play");
      same(await page.evaluate(() => window.grillvane.version), info.version, "the version played offline");
      await page.screenshot({ path: path.join(outDir, "web-offline.png") });
    } finally {
      await context.close();
      await own.close();
    }
  });

  await check("a new version put up replaces the old one whole at the next visit and keeps the saved game", async () => {
    const served = fs.mkdtempSync(path.join(os.tmpdir(), "grillvane-served-"));
    const next = fs.mkdtempSync(path.join(os.tmpdir(), "grillvane-site-b-"));
    fs.rmSync(next, { recursive: true });
    replaceDir(served, siteDir);
    const own = await serve(served);
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(own.url + "/?seed=1&save-dir=update&set=updateProbe=7", { waitUntil: "load" });
      expect(await playing(page), "the first version does not play");
      await workerCache(page);
      const saved = await page.evaluate(() => window.localStorage.getItem("update/updateProbe"));
      expect(saved !== null, "nothing saved before the update");

      const b = nextVersion(siteDir, next);
      expect(b.version !== info.version, "the next version has the same name");
      replaceDir(served, next);
      const loaded = [];
      page.on("response", (r) => loaded.push(new URL(r.url()).pathname));
      await page.goto(own.url + "/?seed=1&save-dir=update", { waitUntil: "load" });
      expect(await playing(page), "the next version does not play");
      same(await page.evaluate(() => window.grillvane.version), b.version, "the version played");
      const names = (site) => [...Object.values(site.files).map((f) => f.name), ...site.scripts].map((n) => "/" + n);
      const bNames = new Set(names(b));
      const aOnly = names(info).filter((n) => !bNames.has(n));
      expect(aOnly.length >= 2, "the versions differ only in " + aOnly.join(", "));
      same(loaded.filter((n) => aOnly.includes(n)), [], "files of the old version in the new one's visit");
      const kept = await page.waitForFunction(async (version) => (await caches.keys()).join() === "grillvane-" + version,
        { timeout: 60000, polling: 200 }, b.version).then(() => workerCache(page));
      for (const role of ["js", "wasm", "data", "font"])
        expect(kept.files.includes("/" + b.files[role].name), "the new version's cache lacks " + b.files[role].name);
      same(await page.evaluate(() => window.localStorage.getItem("update/updateProbe")), saved, "the saved game");

      // Without a network it is the new version that plays.
      await own.close();
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: "load" });
      expect(await playing(page), "the new version does not play without a network");
      same(await page.evaluate(() => window.grillvane.version), b.version, "the version played offline");
    } finally {
      await context.close();
      await own.close();
      fs.rmSync(served, { recursive: true, force: true });
      fs.rmSync(next, { recursive: true, force: true });
    }
  });

  await check("a phone held upright shows the turn-your-phone screen and the level waits behind it", async () => {
    const page = await browser.newPage();
    const landscape = { width: 800, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
    try {
      await page.setViewport(landscape);
      await page.goto(base + "/?seed=1&level=1&set=Removeads=1&save-dir=upright", { waitUntil: "load" });
      await page.waitForFunction(() => {
        const t = window.grillvane.trace();
        return t && t.sceneTime > 6 && t.timeScale === 1;
      }, { timeout: 60000 });
      expect(!(await page.evaluate(() => window.grillvane.turnShown())), "the turn screen shows in landscape");
      await page.setViewport({ ...landscape, width: 360, height: 800, isLandscape: false });
      await page.waitForFunction(() => window.grillvane.turnShown() && window.grillvane.held(), { timeout: 10000 });
      await page.screenshot({ path: path.join(outDir, "web-upright.png") });
      const at = await page.evaluate(() => window.grillvane.trace().frame);
      await new Promise((resolve) => setTimeout(resolve, 800));
      same(await page.evaluate(() => window.grillvane.trace().frame), at, "frames while upright");
      const screen = await page.evaluate(() => {
        const turn = document.getElementById("turn");
        const line = turn.querySelector(".line").getBoundingClientRect();
        return { text: turn.querySelector(".line").textContent, fits: line.left >= 0 && line.right <= window.innerWidth };
      });
      same(screen, { text: "Turn your phone", fits: true }, "the turn screen");
      await page.setViewport(landscape);
      await page.waitForFunction(() => !window.grillvane.turnShown(), { timeout: 10000 });
      // Back in landscape the game runs again, its level paused as after any lost focus.
      await page.waitForFunction((f) => window.grillvane.trace().frame > f + 3 && window.grillvane.trace().timeScale === 0,
        { timeout: 10000 }, at);
    } finally {
      await page.close();
    }
  });
}

module.exports = { siteChecks };
