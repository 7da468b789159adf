// Plays the web build in the system's Chromium and checks it against the headless runner:
// level 1 through the page's own touches, the trace it exposes, the pixels of the canvas and
// the saved game across a reload.
//
//   node tests/web/browser_test.js SITE_DIR NATIVE_BINARY OUT_DIR
//
// SITE_DIR is the built site (build-web/site), NATIVE_BINARY the desktop build's grillvane, run
// headless for the reference; OUT_DIR receives screenshots and the reference files.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launchChromium, serve } = require("./harness");
const { siteChecks } = require("./site_checks");

const [siteDir, nativeBinary, outDir] = process.argv.slice(2);
if (!siteDir || !nativeBinary || !outDir) {
  console.error("usage: browser_test.js SITE_DIR NATIVE_BINARY OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const inputScript = path.join(__dirname, "level1.input");

const SEED = 1;
const LOOK_FRAME = 875; // a customer is seated and a patty is on the grill
const END_FRAME = 3475; // the win panel has been up for a while
const BUSY_FRAME = 1500; // level 20 with the built-in player: every station at work
const COUNTERS = ["totalMoneyMade", "requiredBalance", "TotalCustomers", "RequiredCustomers",
  "HappyCustomer", "SadCustomer", "HeartCount", "PlateCount", "gameIsFinished", "panel"];

// ---- the headless runner, for reference ----
// The runs are a player's who accepted the privacy notice before, so the ads run from the start
// (the level-1 script closes the kitchen's first interstitial).
function headless(frames, name, how = ["--set", "GDPR=1", "--level", "1", "--input", inputScript]) {
  const saveDir = fs.mkdtempSync(path.join(os.tmpdir(), "grillvane-web-ref-"));
  const trace = path.join(outDir, name + ".jsonl");
  const dump = path.join(outDir, name + "-store.json");
  const shot = path.join(outDir, name + ".png");
  execFileSync(nativeBinary, ["--headless", "--seed", String(SEED), ...how, "--frames", String(frames),
    "--save-dir", saveDir, "--trace", trace, "--dump-store", dump, "--screenshot", shot], { stdio: ["ignore", "ignore", "inherit"], env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
  fs.rmSync(saveDir, { recursive: true, force: true });
  const lines = fs.readFileSync(trace, "utf8").trim().split("\n");
  return { last: JSON.parse(lines[lines.length - 1]), dump: JSON.parse(fs.readFileSync(dump, "utf8")), shot: shot };
}

// ---- checks ----
let passed = 0;
let failed = 0;
async function check(name, body) {
  try {
    await body();
    passed++;
    console.log("ok   " + name);
  } catch (e) {
    failed++;
    console.log("FAIL " + name + "\n     " + (e && e.stack ? e.stack : e));
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}
function same(a, b, what) {
  expect(JSON.stringify(a) === JSON.stringify(b), what + ": browser " + JSON.stringify(a) + ", headless " + JSON.stringify(b));
}

// The share of the canvas's pixels that differ clearly from the desktop drawing at `url`; a
// picture of them is written to `marksFile`.
async function differenceFromNative(page, url, marksFile) {
  const result = await page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.getElementById("game");
    const mine = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    const c = copy.getContext("2d");
    c.drawImage(image, 0, 0);
    const theirs = c.getImageData(0, 0, copy.width, copy.height).data;
    // The pixels that differ clearly, white on black, for whoever has to look.
    const marks = c.createImageData(copy.width, copy.height);
    // A pixel differs clearly when nothing within two pixels of it in the other drawing is
    // close: the two rasterisers may place an edge, or size a picture, a pixel or two apart.
    const w = copy.width, h = copy.height;
    const close = (i, j) => Math.max(Math.abs(mine[i] - theirs[j]), Math.abs(mine[i + 1] - theirs[j + 1]),
      Math.abs(mine[i + 2] - theirs[j + 2])) <= 48;
    let off = 0;
    for (let i = 0; i < mine.length; i += 4) {
      const x = (i / 4) % w, y = Math.floor(i / 4 / w);
      let far = true;
      for (let dy = -2; dy <= 2 && far; dy++)
        for (let dx = -2; dx <= 2 && far; dx++) {
          const xx = x + dx, yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < w && yy < h && close(i, (yy * w + xx) * 4)) far = false;
        }
      if (far) off++;
      marks.data[i] = marks.data[i + 1] = marks.data[i + 2] = far ? 255 : 0;
      marks.data[i + 3] = 255;
    }
    c.putImageData(marks, 0, 0);
    return { share: off / (mine.length / 4), marks: copy.toDataURL("image/png") };
  }, url);
  fs.writeFileSync(marksFile, Buffer.from(result.marks.split(",")[1], "base64"));
  return result.share;
}

// Loads the page with these arguments and waits until its run ends; returns the page's view.
async function play(page, base, query, timeoutMs) {
  await page.goto(base + "/?" + query, { waitUntil: "load" });
  await page.waitForFunction(() => window.grillvane !== undefined, { timeout: 30000 });
  const status = await page.evaluate((ms) => Promise.race([window.grillvane.ended,
    new Promise((resolve) => setTimeout(() => resolve("timed out"), ms))]), timeoutMs);
  const log = await page.evaluate(() => window.grillvane.log.slice());
  expect(status === 0, "the run ended with " + status + "; last lines: " + log.slice(-5).join(" | "));
  return {
    trace: await page.evaluate(() => window.grillvane.trace()),
    log: log,
    failedPictures: await page.evaluate(() => window.grillvane.failedPictures.slice()),
  };
}

async function main() {
  const server = await serve(siteDir, {
    "/level1.input": inputScript,
    "/native.png": path.join(outDir, "native-look.png"),
    "/native-busy.png": path.join(outDir, "native-busy.png"),
  });
  const base = server.url;
  const { browser, close } = await launchChromium();
  const page = await browser.newPage();
  page.on("pageerror", (e) => console.log("page error: " + e.message));

  const lookRef = headless(LOOK_FRAME, "native-look");
  const endRef = headless(END_FRAME, "native-end");
  const busyRef = headless(BUSY_FRAME, "native-busy", ["--set", "GDPR=1", "--level", "20", "--autoplay"]);
  const feed = "test&seed=" + SEED + "&set=GDPR=1&level=1&feed=/level1.input";

  let look = null;
  await check("the page plays the first frames of level 1 on its virtual clock", async () => {
    look = await play(page, base, feed + "&frames=" + LOOK_FRAME, 120000);
    expect(look.trace.frame === LOOK_FRAME, "stopped at frame " + look.trace.frame);
    expect(look.trace.scene === "GameScene", "scene " + look.trace.scene);
    expect(look.failedPictures.length === 0, "pictures that failed: " + look.failedPictures.join(", "));
    for (const key of COUNTERS) same(look.trace.state[key], lookRef.last.state[key], key);
    same(look.trace.state.customers.map((c) => [c.name, c.seat, c.state]),
      lookRef.last.state.customers.map((c) => [c.name, c.seat, c.state]), "customers");
    same(look.trace.state.grills, lookRef.last.state.grills, "grills");
    await page.screenshot({ path: path.join(outDir, "web-look.png") });
  });

  await check("the stations and a seated customer are drawn where the scene has them", async () => {
    expect(look, "no page to look at");
    const seated = look.trace.state.customers.find((c) => c.state === "seated");
    expect(seated, "no seated customer at frame " + LOOK_FRAME);
    const names = ["BurgerGrill1", "BurgerPlate1", "BunCan", "PattyCan", "TrashBin", "PauseBtn", seated.name];
    const changed = await page.evaluate((names) => {
      const out = {};
      for (const name of names) {
        const at = window.grillvane.locate(name);
        if (!at) {
          out[name] = "not found";
          continue;
        }
        const radius = name.startsWith("Customer") ? 12 : 6;
        const sample = () => {
          const values = [];
          for (let dy = -radius; dy <= radius; dy += 3)
            for (let dx = -radius; dx <= radius; dx += 3)
              values.push(window.grillvane.pixel(Math.round(at.x + dx), Math.round(at.y + dy)).join(","));
          return values;
        };
        const shown = sample();
        window.grillvane.show(name, false);
        const hidden = sample();
        window.grillvane.show(name, true);
        out[name] = shown.filter((v, i) => v !== hidden[i]).length;
      }
      return out;
    }, names);
    for (const name of names) {
      const least = name === seated.name ? 20 : 10;
      expect(typeof changed[name] === "number" && changed[name] > least,
        name + ": " + changed[name] + " of the sampled pixels change when it is hidden");
    }
  });

  await check("the canvas matches the desktop drawing of the same frame", async () => {
    expect(look, "no page to look at");
    const differing = await differenceFromNative(page, "/native.png",
      path.join(outDir, "web-look-differences.png"));
    // Edges are smoothed differently by the two rasterisers; anything misplaced, untinted or
    // unfilled shows as far more than that.
    expect(differing < 0.005, (differing * 100).toFixed(2) + "% of the pixels differ clearly");
    console.log("     " + (differing * 100).toFixed(3) + "% of the pixels differ clearly");
  });

  await check("a busy level 20 played by the built-in player looks and counts as on the desktop", async () => {
    const busy = await play(page, base, "test&autoplay&seed=" + SEED + "&set=GDPR=1&level=20&save-dir=busy&frames=" + BUSY_FRAME, 120000);
    for (const key of COUNTERS) same(busy.trace.state[key], busyRef.last.state[key], key);
    same(busy.trace.state.grills, busyRef.last.state.grills, "grills");
    await page.screenshot({ path: path.join(outDir, "web-busy.png") });
    const differing = await differenceFromNative(page, "/native-busy.png",
      path.join(outDir, "web-busy-differences.png"));
    console.log("     " + (differing * 100).toFixed(3) + "% of the pixels differ clearly");
    expect(differing < 0.005, (differing * 100).toFixed(2) + "% of the pixels differ clearly");
  });

  let end = null;
  await check("level 1 played by the page's touches is won with the headless runner's counters", async () => {
    end = await play(page, base, feed + "&frames=" + END_FRAME + "&dump-store=/store.json", 240000);
    const state = end.trace.state;
    expect(state.panel === "Win", "panel " + state.panel);
    expect(state.TotalCustomers >= state.RequiredCustomers, "customers " + state.TotalCustomers);
    expect(state.totalMoneyMade >= state.requiredBalance, "money " + state.totalMoneyMade);
    same(end.trace.frame, endRef.last.frame, "frame");
    same(end.trace.t, endRef.last.t, "time");
    for (const key of COUNTERS) same(state[key], endRef.last.state[key], key);
    const dump = JSON.parse(await page.evaluate(() => Module.FS.readFile("/store.json", { encoding: "utf8" })));
    same(dump, endRef.dump, "saved game at the end");
  });

  await check("the saved game survives a reload, and a damaged entry is kept aside", async () => {
    expect(end, "level 1 did not run");
    await page.evaluate(() => window.localStorage.setItem("grillvane/damagedProbe", "i:twelve"));
    const again = await play(page, base, "test&scene=LevelSelectionScene&frames=3&dump-store=/store.json", 60000);
    const dump = JSON.parse(await page.evaluate(() => Module.FS.readFile("/store.json", { encoding: "utf8" })));
    for (const [key, value] of Object.entries(endRef.dump)) same(dump[key], value, "after the reload, " + key);
    const aside = await page.evaluate(() => [window.localStorage.getItem("grillvane/damagedProbe"),
      window.localStorage.getItem("grillvane.damaged/damagedProbe")]);
    same(aside, [null, "i:twelve"], "the damaged entry");
    expect(!("damagedProbe" in dump), "the damaged entry was read as a value");
    expect(again.log.some((line) => line.includes("damagedProbe")), "nothing said about the damaged entry");
  });

  await check("several fingers reach the engine with their phases", async () => {
    await page.goto(base + "/?test&scene=DemoScene&save-dir=fingers", { waitUntil: "load" });
    await page.waitForFunction(() => window.grillvane !== undefined, { timeout: 30000 });
    await page.evaluate(() => window.grillvane.started);
    const seen = await page.evaluate(async () => {
      const canvas = document.getElementById("game");
      const touch = (type, id, x, y) => canvas.dispatchEvent(new PointerEvent(type, {
        bubbles: true, cancelable: true, pointerId: id, pointerType: "touch", isPrimary: id === 11,
        button: type === "pointermove" ? -1 : 0, clientX: x, clientY: y }));
      // The page steps first in each animation frame, so this runs right after that frame.
      const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
      const fingers = () => window.grillvane.input().touches.map((t) => [t.finger, t.phase, t.x, t.y]);
      const out = [];
      await frame();
      touch("pointerdown", 11, 100, 100);
      touch("pointerdown", 12, 400, 300);
      await frame();
      out.push(fingers());
      await frame();
      out.push(fingers());
      touch("pointermove", 12, 420, 310);
      await frame();
      out.push(fingers());
      touch("pointerup", 11, 100, 100);
      await frame();
      out.push(fingers());
      touch("pointercancel", 12, 420, 310);
      await frame();
      out.push(fingers());
      await frame();
      out.push(fingers());
      return out;
    });
    same(seen, [
      [[0, "Began", 100, 100], [1, "Began", 400, 300]],
      [[0, "Stationary", 100, 100], [1, "Stationary", 400, 300]],
      [[0, "Stationary", 100, 100], [1, "Moved", 420, 310]],
      [[0, "Ended", 100, 100], [1, "Stationary", 420, 310]],
      [[1, "Ended", 420, 310]],
      [],
    ], "touches frame by frame");
  });

  await check("the browser's back pauses the level, and so does hiding the page", async () => {
    // Without ads: no interstitial holds the game when the kitchen's loading panel closes.
    await page.goto(base + "/?test&seed=" + SEED + "&level=1&set=Removeads=1&save-dir=back", { waitUntil: "load" });
    await page.waitForFunction(() => window.grillvane !== undefined, { timeout: 30000 });
    const playing = () => page.waitForFunction(() => {
      const t = window.grillvane.trace();
      return t && t.sceneTime > 10 && t.timeScale === 1;
    }, { timeout: 60000 });
    const paused = () => page.waitForFunction(() => window.grillvane.trace().timeScale === 0, { timeout: 10000 });
    await playing();
    await page.evaluate(() => history.back());
    await paused();

    // Another tab in front hides this one: no frames run while it is hidden, and the level is
    // paused when it comes back.
    await page.goto(base + "/?test&seed=" + SEED + "&level=1&set=Removeads=1&save-dir=hidden", { waitUntil: "load" });
    await page.waitForFunction(() => window.grillvane !== undefined, { timeout: 30000 });
    await playing();
    const other = await page.browser().newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, { timeout: 10000 });
    const before = await page.evaluate(() => window.grillvane.trace().frame);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const after = await page.evaluate(() => window.grillvane.trace().frame);
    expect(after - before <= 1, (after - before) + " frames ran while the page was hidden");
    await page.bringToFront();
    await other.close();
    await paused();
  });

  await check("the kitchen's sounds play through the page's audio", async () => {
    // The runs above played with sound; this one starts a level and listens for a few seconds.
    await page.goto(base + "/?test&seed=" + SEED + "&set=GDPR=1&level=1&save-dir=sound&feed=/level1.input", { waitUntil: "load" });
    await page.waitForFunction(() => window.grillvane !== undefined, { timeout: 30000 });
    await page.waitForFunction(() => window.grillvane.trace() && window.grillvane.trace().sceneTime > 9.5,
      { timeout: 60000 });
    const started = await page.evaluate(() => window.grillvane.soundsStarted());
    const log = await page.evaluate(() => window.grillvane.log.slice());
    expect(started.some((clip) => clip.endsWith("kitchen_ambience.ogg")), "sounds started: " + started.join(", "));
    expect(started.length >= 2, "sounds started: " + started.join(", "));
    expect(!log.some((line) => line.includes("cannot be played")), log.filter((l) => l.includes("sound")).join(" | "));
  });

  await check("F11 and the page's button switch to the whole screen, held to landscape, and the screen is kept awake", async () => {
    // Headless Chromium has no screen to turn: the page's request for landscape is noted instead.
    await page.evaluateOnNewDocument(() => {
      if (screen.orientation) screen.orientation.lock = (to) => Promise.resolve((window.lockedTo = to));
    });
    await page.goto(base + "/?seed=" + SEED + "&level=1&save-dir=screen", { waitUntil: "load" });
    await page.waitForFunction(() => window.grillvane !== undefined, { timeout: 30000 });
    await page.evaluate(() => window.grillvane.started);
    await page.waitForFunction(() => window.grillvane.screenKeptAwake(), { timeout: 10000 });
    const whole = () => page.evaluate(() => document.fullscreenElement !== null);
    const wait = () => new Promise((resolve) => setTimeout(resolve, 500));
    // The key goes through the game (the backend's toggleFullscreen), the button straight to the page.
    await page.keyboard.press("F11");
    await wait();
    expect(await whole(), "F11 did not go to the whole screen");
    await page.keyboard.press("F11");
    await wait();
    expect(!(await whole()), "a second F11 did not come back");
    await page.click("#fullscreen");
    await wait();
    expect(await whole(), "the button did not go to the whole screen");
    same(await page.evaluate(() => window.lockedTo), "landscape", "the orientation asked for in the whole screen");
  });

  await check("the canvas fills a page of another shape and the game fits itself to it", async () => {
    await page.setViewport({ width: 700, height: 620, deviceScaleFactor: 2 });
    try {
      await page.goto(base + "/?seed=" + SEED + "&level=1&frames=20&save-dir=shape", { waitUntil: "load" });
      await page.waitForFunction(() => window.grillvane !== undefined, { timeout: 30000 });
      expect(await page.evaluate(() => window.grillvane.ended) === 0, "the run failed");
      const seen = await page.evaluate(() => {
        const canvas = document.getElementById("game");
        const box = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, css: [box.width, box.height],
          pause: window.grillvane.locate("PauseBtn"), grill: window.grillvane.locate("BurgerGrill1") };
      });
      same([seen.width, seen.height, seen.css], [1400, 1240, [700, 620]], "canvas pixels and page size");
      for (const name of ["pause", "grill"]) {
        const at = seen[name];
        expect(at && at.x > 0 && at.x < seen.width && at.y > 0 && at.y < seen.height,
          name + " at " + JSON.stringify(at) + " on a " + seen.width + "x" + seen.height + " canvas");
      }
    } finally {
      await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    }
  });

  await siteChecks({ check, expect, same, browser, base, siteDir, outDir });

  await close();
  await server.close();
  console.log("browser: " + passed + " passed, " + failed + " failed");
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
