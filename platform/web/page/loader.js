// The first thing the page runs: it downloads the game's module (its script, its WebAssembly,
// compiled while it arrives, and the packed tables, pictures and sounds) and moves the loading
// screen's bar with their bytes. The page script (grillvane_page.js) starts the game with them.
// Once all is in, the service worker is asked to keep this version for the next visit and for
// play without a network.
//
// window.grillvaneSite (written into index.html by tools/make_site.py) names the files of this
// version and their sizes; the bar counts the bytes as they arrive, after any decompression.
"use strict";

(function () {
  const site = window.grillvaneSite;
  const screen = document.getElementById("loading");
  const fill = screen.querySelector(".fill");
  const line = screen.querySelector(".line");
  const roles = ["js", "wasm", "data"];
  const total = roles.reduce((sum, role) => sum + site.files[role].bytes, 0);
  const arrived = { js: 0, wasm: 0, data: 0 };
  let share = 0;

  function showShare() {
    const have = roles.reduce((sum, role) => sum + arrived[role], 0);
    share = Math.min(1, have / total);
    fill.style.clipPath = "inset(0 " + (100 - share * 100).toFixed(2) + "% 0 0)";
    screen.setAttribute("aria-valuenow", String(Math.round(share * 100)));
  }

  async function fetched(role) {
    const response = await fetch(site.files[role].name);
    if (!response.ok) throw new Error(site.files[role].name + ": " + response.status + " " + response.statusText);
    return response;
  }

  // The response's body as it arrives, each piece counted into the bar.
  function counted(role, response) {
    if (!response.body) {
      // A browser without streams: the whole file at once.
      return response.arrayBuffer().then((bytes) => {
        arrived[role] += bytes.byteLength;
        showShare();
        return bytes;
      });
    }
    const reader = response.body.getReader();
    return new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        arrived[role] += value.byteLength;
        showShare();
        controller.enqueue(value);
      },
      cancel(reason) {
        return reader.cancel(reason);
      },
    });
  }

  async function bytes(role) {
    return new Response(await counted(role, await fetched(role))).arrayBuffer();
  }

  async function compiled() {
    const body = new Response(await counted("wasm", await fetched("wasm")),
      { headers: { "Content-Type": "application/wasm" } });
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(body);
    return WebAssembly.compile(await body.arrayBuffer());
  }

  // Keeps this version for the next visit: its worker finds the files it lists in the browser's
  // cache, just downloaded. A page served without HTTPS (a computer's address on a home
  // network) gets no service worker; it plays, but only while it can reach the computer.
  function keepForNextVisit() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").catch((e) =>
      console.log("the game cannot be kept for play without a network: " + e.message));
  }

  const downloads = Promise.all([bytes("js").then((b) => new TextDecoder().decode(b)), compiled(), bytes("data")])
    .then(([script, wasm, data]) => {
      performance.mark("grillvane:downloaded");
      line.textContent = "Starting...";
      keepForNextVisit();
      return { script: script, wasm: wasm, data: data };
    });
  downloads.catch((e) => {
    line.textContent = "The game could not be downloaded. Check the connection and reload.";
    console.log("download failed: " + e);
  });

  window.grillvaneLoader = {
    version: site.version,
    downloads: downloads,
    share: () => share,
    // The first frame is on the canvas: the loading screen goes.
    done: () => screen.classList.remove("shown"),
    shown: () => screen.classList.contains("shown"),
  };
})();
