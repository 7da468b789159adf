// The site's service worker: it keeps one version of the game, whole, in the browser's cache, so
// a later visit opens from there and the game plays with no network at all.
//
// Every file but the page itself has the hash of its content in its name, so a name always means
// the same bytes, whichever version asked for it. The page (index.html) names the files of its
// version; it is asked of the network first, so a new version is played on the first visit after
// it was put up, and the cached page of this version answers when the network does not (off, or
// slower than a few seconds). A new version's worker caches all of its files before it takes
// over, then drops the old version's cache; the saved game, in local storage, is never touched.
"use strict";

const VERSION = "@VERSION@";
const CACHE = "grillvane-" + VERSION;
const FILES = @FILES@;
const PAGE = "./";
const VERSIONED = /\.[0-9a-f]{10}\.[A-Za-z0-9]+$/;
const kPageTimeoutMs = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page of this very version: one of a newer version would name files not kept here.
    const page = await fetch(PAGE, { cache: "no-cache" });
    if (!page.ok || !(await page.clone().text()).includes(VERSION))
      throw new Error("the page served is not version " + VERSION);
    // Files the page has just downloaded come from the browser's own cache, not the network.
    await cache.addAll(FILES);
    await cache.put(PAGE, page);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("grillvane-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The network's page, unless it fails or keeps the player waiting; then this version's.
async function page(request) {
  const cached = () => caches.open(CACHE).then((cache) => cache.match(PAGE));
  const network = fetch(request).then((response) => (response.ok ? response : null), () => null);
  let timer;
  const slow = new Promise((resolve) => (timer = setTimeout(() => resolve("slow"), kPageTimeoutMs)));
  const first = await Promise.race([network, slow]);
  clearTimeout(timer);
  if (first && first !== "slow") return first;
  const kept = await cached();
  if (kept) return kept;
  const late = await network;
  return late || Response.error();
}

async function versioned(request) {
  const kept = await caches.match(request);
  return kept || fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === "navigate") event.respondWith(page(request));
  else if (VERSIONED.test(url.pathname)) event.respondWith(versioned(request));
  // Anything else (an input script of the page's test mode) goes to the network as it is.
});
