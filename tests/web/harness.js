// What the browser test and the measures of the browser build share: the web command's server
// for the site, on this machine only, and the system's Chromium, headless, with a fresh profile.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const repo = path.resolve(__dirname, "..", "..");

// Serves `siteDir` at 127.0.0.1 on a free port with the web command's own server
// (tools/serve_site.py: compressed copies, types, cache headers); `extra` maps a few more paths
// to files. `isolated` sends the headers that give the page a finer clock (performance.now to
// 5 µs instead of 100 µs), for measuring. Resolves to { url, port, close() }.
function serve(siteDir, extra = {}, isolated = false) {
  const args = [path.join(repo, "tools", "serve_site.py"), siteDir, "--port", "0", "--bind", "127.0.0.1"];
  if (isolated) args.push("--isolated");
  for (const [at, file] of Object.entries(extra)) args.push("--extra", at + "=" + file);
  const server = spawn("python3", args, { stdio: ["ignore", "pipe", "inherit"] });
  let running = true;
  const stopped = new Promise((resolve) => server.once("exit", () => resolve((running = false))));
  // A run that stops early takes its server with it.
  process.once("exit", () => {
    if (running) server.kill();
  });
  return new Promise((resolve, reject) => {
    let said = "";
    // A server that stops before it says where it listens has failed to start; resolving later
    // makes the rejection a no-op.
    stopped.then(() => reject(new Error("the site's server stopped: " + said)));
    server.stdout.on("data", (chunk) => {
      said += chunk;
      const m = said.match(/at (http:\/\/[^/]+:(\d+)\/)/);
      if (!m) return;
      resolve({
        url: m[1].replace(/\/$/, ""),
        port: Number(m[2]),
        close: () => {
          if (running) server.kill();
          return stopped;
        },
      });
    });
  });
}

function chromiumPath() {
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (ignored) {
        // not here
      }
    }
  }
  throw new Error("no chromium on PATH (Debian: apt-get install chromium)");
}

// Debian's chromium, headless, with nothing of its own going on the network.
async function launchChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "grillvane-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=no-user-gesture-required", "--window-size=1280,720"];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args: args, userDataDir: profile,
    defaultViewport: { width: 1280, height: 720, deviceScaleFactor: 1 },
  });
  return {
    browser: browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { serve, launchChromium };
