// What the browser test and the frame-time measure share: a static server for the site on this
// machine only, and the system's Chromium, headless, with a fresh profile.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".ttf": "font/ttf", ".png": "image/png", ".input": "text/plain",
};

// Serves `siteDir` at 127.0.0.1 on a free port; `extra` maps a few more paths to files.
// `isolated` sends the headers that give the page a finer clock (performance.now to 5 µs
// instead of 100 µs), for measuring.
function serve(siteDir, extra = {}, isolated = false) {
  const root = path.resolve(siteDir);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    const file = extra[url.pathname] ||
      path.join(root, url.pathname === "/" ? "index.html" : decodeURIComponent(url.pathname));
    if (!extra[url.pathname] && !path.resolve(file).startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, bytes) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream" };
      if (isolated) {
        headers["Cross-Origin-Opener-Policy"] = "same-origin";
        headers["Cross-Origin-Embedder-Policy"] = "require-corp";
      }
      res.writeHead(200, headers);
      res.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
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
