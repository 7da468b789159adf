// The page around the game's WebAssembly module: the canvas it draws on, the input it reads,
// the sound it plays and the storage its saved game lives in. The module reaches all of it through
// Module.grillvanePage (platform/web/*.cpp); the page drives the frames, one per animation frame.
// The module's files come from the loader (loader.js), which runs first. On a screen taller than
// wide the page shows its "turn your phone" screen and holds the game, as it does while hidden.
//
// The address's query becomes the command line: ?level=5&seed=7 runs "--level 5 --seed 7", a
// name without a value is a bare flag (?autoplay). Two names belong to the page itself:
//   test        test mode: a 1280x720 canvas at one pixel per pixel and the virtual clock, so the
//               same seed and input give the same run as the headless runner
//   feed=FILE   (test mode) scripted input fetched from FILE and fed in as touches and keys
"use strict";

(function () {
  const params = new URLSearchParams(window.location.search);
  const testMode = params.has("test");
  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d", { alpha: false });
  const messageBox = document.getElementById("message");
  const fontFamily = "GrillvaneSans";
  if (testMode) document.body.classList.add("test");
  const logLines = [];

  function log(line) {
    logLines.push(line);
    console.log(line);
  }

  function commandLine() {
    const args = [];
    let saveDir = false;
    for (const [name, value] of params) {
      if (name === "test" || name === "feed") continue;
      args.push("--" + name);
      if (value !== "") args.push(value);
      if (name === "save-dir") saveDir = true;
    }
    // The page's storage is one space per site; the saved game takes its own corner of it.
    if (!saveDir) args.push("--save-dir", "grillvane");
    // As the play command does, a page without a choice starts at the main menu.
    return args;
  }

  // ---- strings between the page and the module ----
  function give(text) {
    if (text === null || text === undefined) return 0;
    const size = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(size);
    Module.stringToUTF8(text, at, size);
    return at;
  }

  // ---- the canvas fills the page; the game letterboxes to its design inside it ----
  function fit() {
    const ratio = testMode ? 1 : window.devicePixelRatio || 1;
    const cssWidth = testMode ? 1280 : window.innerWidth;
    const cssHeight = testMode ? 720 : window.innerHeight;
    const width = Math.max(1, Math.round(cssWidth * ratio));
    const height = Math.max(1, Math.round(cssHeight * ratio));
    canvas.style.width = cssWidth + "px";
    canvas.style.height = cssHeight + "px";
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
  }
  fit();
  window.addEventListener("resize", fit);

  // ---- input: pointer, touch with several fingers, keys, the back gesture ----
  let events = [];
  const fingers = []; // pointerId of each finger number; null where a finger lifted

  function canvasPoint(e) {
    const box = canvas.getBoundingClientRect();
    return {
      x: ((e.clientX - box.left) * canvas.width) / (box.width || 1),
      y: ((e.clientY - box.top) * canvas.height) / (box.height || 1),
    };
  }
  function fingerOf(pointerId, claim) {
    let index = fingers.indexOf(pointerId);
    if (index >= 0 || !claim) return index;
    index = fingers.indexOf(null);
    if (index < 0) index = fingers.push(pointerId) - 1;
    else fingers[index] = pointerId;
    return index;
  }
  function releaseFinger(index) {
    fingers[index] = null;
    while (fingers.length && fingers[fingers.length - 1] === null) fingers.pop();
  }
  function onPointer(e) {
    const at = canvasPoint(e);
    const touch = e.pointerType === "touch";
    if (e.type === "pointerdown") {
      audio.unlock();
      canvas.focus({ preventScroll: true });
      if (touch) {
        events.push({ kind: "TouchDown", x: at.x, y: at.y, finger: fingerOf(e.pointerId, true) });
      } else if (e.button === 0) {
        events.push({ kind: "PointerDown", x: at.x, y: at.y });
      }
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (ignored) {
        // A pointer the browser does not track (a scripted one) cannot be captured.
      }
    } else if (e.type === "pointermove") {
      if (!touch) events.push({ kind: "PointerMove", x: at.x, y: at.y });
      else if (fingerOf(e.pointerId, false) >= 0)
        events.push({ kind: "TouchMove", x: at.x, y: at.y, finger: fingerOf(e.pointerId, false) });
    } else {
      // pointerup, pointercancel: a cancelled touch ends where it was.
      if (touch) {
        const finger = fingerOf(e.pointerId, false);
        if (finger >= 0) {
          events.push({ kind: "TouchUp", x: at.x, y: at.y, finger: finger });
          releaseFinger(finger);
        }
      } else if (e.button === 0 || e.type === "pointercancel") {
        events.push({ kind: "PointerUp", x: at.x, y: at.y });
      }
    }
    e.preventDefault();
  }
  for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel"])
    canvas.addEventListener(type, onPointer);
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  const keyNames = {
    Escape: "Escape", " ": "Space", Enter: "Enter", Pause: "Pause", F11: "F11",
    ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right",
    p: "P", P: "P", r: "R", R: "R",
  };
  function onKey(e) {
    if (e.repeat) return;
    const key = keyNames[e.key] || "Other";
    if (key !== "Other") e.preventDefault();
    events.push({ kind: e.type === "keydown" ? "KeyDown" : "KeyUp", key: key });
    if (e.type === "keydown") audio.unlock();
  }
  window.addEventListener("keydown", onKey);
  window.addEventListener("keyup", onKey);

  // The browser's back (a phone's back gesture) is the game's back key: an entry of our own is
  // kept on the history so going back lands here. Once the game has quit, back leaves the page.
  let running = true;
  history.pushState({ grillvane: true }, "");
  window.addEventListener("popstate", () => {
    if (!running) {
      history.back();
      return;
    }
    events.push({ kind: "KeyDown", key: "Escape" }, { kind: "KeyUp", key: "Escape" });
    history.pushState({ grillvane: true }, "");
  });

  function toggleFullscreen() {
    const root = document.documentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: "hide" }).catch((e) => log("fullscreen refused: " + e));
    }
  }
  document.getElementById("fullscreen").addEventListener("click", () => {
    toggleFullscreen();
    canvas.focus({ preventScroll: true });
  });
  // In the whole screen a phone may be held to landscape, where the browser allows it.
  document.addEventListener("fullscreenchange", () => {
    fit();
    if (document.fullscreenElement && screen.orientation && screen.orientation.lock)
      screen.orientation.lock("landscape").catch((e) => log("the screen keeps turning: " + e.name));
  });

  // ---- the browser around the game: addresses open in a new tab, shared text is copied ----
  const opened = []; // every address the game opened, for the page's tests
  function openUrl(address) {
    opened.push(address);
    const tab = window.open(address, "_blank", "noopener,noreferrer");
    if (!tab) log("the browser kept a new tab from opening: " + address);
  }
  function copyText(text) {
    if (!navigator.clipboard) {
      log("no clipboard in this page");
      return;
    }
    navigator.clipboard.writeText(text).catch((e) => log("the clipboard refused the text: " + e));
  }

  // ---- keeping the screen awake, where the browser allows it ----
  let wantAwake = false;
  let wakeLock = null;
  function keepAwake(awake) {
    wantAwake = awake;
    if (!awake) {
      if (wakeLock) wakeLock.release().catch(() => {});
      wakeLock = null;
      return;
    }
    if (wakeLock || !navigator.wakeLock || document.visibilityState !== "visible") return;
    navigator.wakeLock.request("screen").then(
      (lock) => {
        wakeLock = lock;
        lock.addEventListener("release", () => {
          if (wakeLock === lock) wakeLock = null;
        });
      },
      (e) => log("the screen may dim: " + e.name)
    );
  }

  // ---- sound through Web Audio; clips are decoded from the packed files on first use ----
  const audio = {
    context: null,
    started: [], // every clip that began to sound, for the page's tests
    buffers: new Map(),
    voices: new Map(),
    open() {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        this.context = new Context();
      }
      return this.context;
    },
    // Browsers start audio only after the player has touched the page.
    unlock() {
      const context = this.open();
      if (context && context.state === "suspended" && !document.hidden) context.resume().catch(() => {});
    },
    buffer(path) {
      let found = this.buffers.get(path);
      if (!found) {
        let bytes;
        try {
          bytes = Module.FS.readFile(path);
        } catch (e) {
          bytes = null;
        }
        found = bytes
          ? this.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
          : Promise.reject(new Error("no such clip"));
        found = found.catch((e) => {
          log("sound " + path + " cannot be played: " + e);
          return null;
        });
        this.buffers.set(path, found);
      }
      return found;
    },
    play(voice, path, loop, volume) {
      const context = this.open();
      if (!context) return;
      // A short sound asked for while audio is still locked would all come out at once later.
      if (!loop && context.state !== "running") return;
      const entry = { path: path, loop: loop, volume: volume, buffer: null, source: null, gain: null,
                      stopped: false, paused: false, startedAt: 0, offset: 0 };
      this.voices.set(voice, entry);
      this.buffer(path).then((buffer) => {
        if (entry.stopped || !buffer) {
          this.voices.delete(voice);
          return;
        }
        entry.buffer = buffer;
        if (!entry.paused) this.start(voice, entry);
      });
    },
    start(voice, entry) {
      const context = this.context;
      const source = context.createBufferSource();
      source.buffer = entry.buffer;
      source.loop = entry.loop;
      const gain = context.createGain();
      gain.gain.value = entry.volume;
      source.connect(gain).connect(context.destination);
      source.onended = () => {
        if (entry.source === source && !entry.paused && this.voices.get(voice) === entry)
          this.voices.delete(voice);
      };
      entry.source = source;
      entry.gain = gain;
      entry.startedAt = context.currentTime - entry.offset;
      source.start(0, entry.offset);
      if (this.started.length < 1000) this.started.push(entry.path);
    },
    // A paused voice remembers where it was and starts again from there.
    setPaused(voice, paused) {
      const entry = this.voices.get(voice);
      if (!entry || entry.paused === paused) return;
      entry.paused = paused;
      if (!entry.buffer) return;
      if (paused) {
        const played = this.context.currentTime - entry.startedAt;
        const length = entry.buffer.duration;
        entry.offset = entry.loop ? played % length : Math.min(played, length);
        const source = entry.source;
        entry.source = null;
        if (source) source.stop();
      } else {
        this.start(voice, entry);
      }
    },
    stop(voice) {
      const entry = this.voices.get(voice);
      if (!entry) return;
      entry.stopped = true;
      if (entry.source) entry.source.stop();
      this.voices.delete(voice);
    },
    setVolume(voice, volume) {
      const entry = this.voices.get(voice);
      if (!entry) return;
      entry.volume = volume;
      if (entry.gain) entry.gain.gain.value = volume;
    },
    setLoop(voice, loop) {
      const entry = this.voices.get(voice);
      if (!entry) return;
      entry.loop = loop;
      if (entry.source) entry.source.loop = loop;
    },
  };

  // ---- pictures: the browser rasterises each SVG at the size it is drawn, tinted once ----
  // In test mode every picture is decoded before the first frame, so a frame is drawn alike at
  // any speed. Otherwise a picture is decoded when a frame first shows it, and the rest one by
  // one after the first frame: decoding all of them would keep a phone's first frame waiting for
  // seconds. A frame is drawn once every picture it shows is in; until then the last one stays.
  const pictures = new Map(); // path -> { image, ok, settled, ready }, once asked for
  const pictureIds = [];
  const failedPictures = [];
  const laterPictures = []; // what the game uses, for decoding after the first frame
  const rasters = new Map(); // most recently used last
  const kMaxRasters = 600;
  const kMaxRaster = 4096;

  function usedPicture(path) {
    if (testMode) decodePicture(path);
    else laterPictures.push(path);
  }

  async function decodeLaterPictures() {
    while (laterPictures.length) await decodePicture(laterPictures.shift()).ready;
  }

  function decodePicture(path) {
    if (pictures.has(path)) return pictures.get(path);
    const entry = { image: new Image(), ok: false, settled: false, ready: null };
    let url = null;
    try {
      const bytes = Module.FS.readFile(path);
      url = URL.createObjectURL(new Blob([bytes], { type: "image/svg+xml" }));
    } catch (e) {
      url = null;
    }
    entry.ready = new Promise((resolve) => {
      const failed = () => {
        failedPictures.push(path);
        log("picture " + path + " cannot be drawn");
        entry.settled = true;
        resolve();
      };
      if (!url) {
        failed();
        return;
      }
      entry.image.onload = () => {
        entry.ok = entry.settled = true;
        resolve();
      };
      entry.image.onerror = failed;
      entry.image.src = url;
    });
    pictures.set(path, entry);
    return entry;
  }

  function channel(v) {
    return Math.round(Math.min(1, Math.max(0, v)) * 255);
  }

  function raster(path, entry, width, height, r, g, b) {
    const w = Math.min(kMaxRaster, Math.max(1, Math.round(width)));
    const h = Math.min(kMaxRaster, Math.max(1, Math.round(height)));
    const tinted = r !== 255 || g !== 255 || b !== 255;
    const key = path + "|" + w + "x" + h + (tinted ? "|" + r + "," + g + "," + b : "");
    let made = rasters.get(key);
    if (made) {
      rasters.delete(key);
      rasters.set(key, made);
      return made;
    }
    made = document.createElement("canvas");
    made.width = w;
    made.height = h;
    const c = made.getContext("2d");
    c.drawImage(entry.image, 0, 0, w, h);
    if (tinted) {
      // The picture's colours times the tint, its own alpha kept: as a texture's colour mod.
      c.globalCompositeOperation = "multiply";
      c.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
      c.fillRect(0, 0, w, h);
      c.globalCompositeOperation = "destination-in";
      c.drawImage(entry.image, 0, 0, w, h);
    }
    rasters.set(key, made);
    if (rasters.size > kMaxRasters) rasters.delete(rasters.keys().next().value);
    return made;
  }

  // ---- the frame ----
  const kFields = 18; // per item, as WebBackend::present lays them out
  const Fill = { None: 0, Horizontal: 1, Vertical: 2, Radial: 3 };
  const Align = { Left: 0, Center: 1, Right: 2 };
  const fontMetrics = new Map();
  let firstDrawn = false;

  function metrics(pixels) {
    let m = fontMetrics.get(pixels);
    if (!m) {
      const box = ctx.measureText("Hg");
      const ascent = box.fontBoundingBoxAscent || pixels * 0.928;
      const descent = box.fontBoundingBoxDescent || pixels * 0.236;
      m = { ascent: ascent, height: Math.ceil(ascent + descent), skip: Math.ceil(ascent + descent) };
      fontMetrics.set(pixels, m);
    }
    return m;
  }

  // The part of a clock face swept clockwise from 12 o'clock, as the cooking dial shows it.
  function piePath(w, h, amount, round) {
    ctx.beginPath();
    ctx.moveTo(0, 0);
    const start = -Math.PI / 2;
    const end = start + amount * 2 * Math.PI;
    if (round) {
      ctx.ellipse(0, 0, w / 2, h / 2, 0, start, end);
    } else {
      const onSquare = (degrees) => {
        const a = (degrees * Math.PI) / 180;
        const dx = Math.sin(a), dy = -Math.cos(a);
        const reach = 0.5 / Math.max(Math.abs(dx), Math.abs(dy));
        return [dx * reach * w, dy * reach * h];
      };
      const last = amount * 360;
      let p = onSquare(0);
      ctx.lineTo(p[0], p[1]);
      for (const corner of [45, 135, 225, 315]) {
        if (corner < last) {
          p = onSquare(corner);
          ctx.lineTo(p[0], p[1]);
        }
      }
      p = onSquare(last);
      ctx.lineTo(p[0], p[1]);
    }
    ctx.closePath();
  }

  function drawImageItem(f, i) {
    const w = f[i + 3], h = f[i + 4], a = f[i + 9];
    if (!(w > 0 && h > 0) || a <= 0) return;
    const fill = f[i + 11];
    const amount = fill === Fill.None ? 1 : Math.min(1, Math.max(0, f[i + 12]));
    if (amount <= 0) return;
    const r = channel(f[i + 6]), g = channel(f[i + 7]), b = channel(f[i + 8]);
    const pictureId = f[i + 10];
    const path = pictureId >= 0 ? pictureIds[pictureId] : null;
    const entry = path ? pictures.get(path) : null;

    ctx.save();
    ctx.translate(f[i + 1], f[i + 2]);
    ctx.rotate((f[i + 5] * Math.PI) / 180);
    ctx.globalAlpha = channel(a) / 255;
    if (entry && entry.ok) {
      const image = raster(path, entry, w, h, r, g, b);
      const tw = image.width, th = image.height;
      if (fill === Fill.Horizontal && amount < 1) {
        const sw = Math.max(1, Math.round(tw * amount));
        ctx.drawImage(image, 0, 0, sw, th, -w / 2, -h / 2, w * amount, h);
      } else if (fill === Fill.Vertical && amount < 1) {
        const sh = Math.max(1, Math.round(th * amount));
        const hidden = h * (1 - amount);
        ctx.drawImage(image, 0, th - sh, tw, sh, -w / 2, -h / 2 + hidden, w, h - hidden);
      } else {
        if (fill === Fill.Radial && amount < 1) {
          piePath(w, h, amount, false);
          ctx.clip();
        }
        ctx.drawImage(image, -w / 2, -h / 2, w, h);
      }
    } else {
      // No picture, or one that could not be read: a plain shape of the colour.
      const round = f[i + 13] !== 0 && !entry;
      ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
      if (fill === Fill.Radial) {
        piePath(w, h, amount, round);
      } else {
        if (fill === Fill.Horizontal && amount < 1) {
          ctx.beginPath();
          ctx.rect(-w / 2, -h / 2, w * amount, h);
          ctx.clip();
        } else if (fill === Fill.Vertical && amount < 1) {
          ctx.beginPath();
          ctx.rect(-w / 2, -h / 2 + h * (1 - amount), w, h * amount);
          ctx.clip();
        }
        ctx.beginPath();
        if (round) ctx.ellipse(0, 0, w / 2, h / 2, 0, 0, 2 * Math.PI);
        else ctx.rect(-w / 2, -h / 2, w, h);
      }
      ctx.fill();
    }
    ctx.restore();
  }

  function drawTextItem(f, i) {
    const a = f[i + 9], length = f[i + 15];
    if (length <= 0 || a <= 0) return;
    let pixels = Math.round(f[i + 16]);
    if (pixels < 1) return;
    pixels = Math.min(pixels, 1024);
    const all = Module.UTF8ToString(f[i + 14], length);
    ctx.save();
    ctx.font = pixels + "px " + fontFamily + ", sans-serif";
    const m = metrics(pixels);
    const lines = all.split("\n");
    const cx = f[i + 1], cy = f[i + 2], w = f[i + 3];
    const total = m.skip * (lines.length - 1) + m.height;
    ctx.translate(cx, cy);
    ctx.rotate((f[i + 5] * Math.PI) / 180);
    ctx.fillStyle = "rgba(" + channel(f[i + 6]) + "," + channel(f[i + 7]) + "," + channel(f[i + 8]) + "," + channel(a) / 255 + ")";
    ctx.textBaseline = "alphabetic";
    const top = -total / 2;
    const align = f[i + 17];
    lines.forEach((raw, n) => {
      const line = raw.endsWith("\r") ? raw.slice(0, -1) : raw;
      if (!line) return;
      const width = ctx.measureText(line).width;
      const x = align === Align.Left ? -w / 2 : align === Align.Right ? w / 2 - width : -width / 2;
      ctx.fillText(line, x, top + n * m.skip + m.ascent);
    });
    ctx.restore();
  }

  function present(items, count, clear) {
    const f = items;
    for (let n = 0; n < count; n++) {
      const id = f[n * kFields + 10];
      if (f[n * kFields] !== 1 && id >= 0 && !pictures.get(pictureIds[id]).settled) return;
    }
    if (!firstDrawn) {
      firstDrawn = true;
      performance.mark("grillvane:first-frame");
      window.grillvaneLoader.done();
      decodeLaterPictures();
    }
    ctx.save();
    ctx.globalAlpha = 1;
    ctx.fillStyle = "rgb(" + channel(clear[0]) + "," + channel(clear[1]) + "," + channel(clear[2]) + ")";
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.restore();
    // A view into the module's memory: nothing below calls into the module, so it stays put.
    for (let n = 0; n < count; n++) {
      const i = n * kFields;
      if (f[i] === 1) drawTextItem(f, i);
      else drawImageItem(f, i);
    }
  }

  // ---- the saved game: window.localStorage, one entry per key (platform/web/web_store.cpp) ----
  function storage(op, name, value) {
    try {
      const area = window.localStorage;
      if (op === 0) {
        area.setItem("grillvane.probe", "1");
        area.removeItem("grillvane.probe");
        return give("");
      }
      if (op === 1) {
        const names = [];
        for (let i = 0; i < area.length; i++) names.push(area.key(i));
        return give(JSON.stringify(names));
      }
      if (op === 2) return give(area.getItem(name));
      if (op === 3) {
        area.setItem(name, value);
        return 0;
      }
      if (op === 4) area.removeItem(name);
      return 0;
    } catch (e) {
      return op === 3 ? give(e && e.name ? e.name + ": " + e.message : String(e)) : 0;
    }
  }

  // ---- scripted input, fed in test mode as the page's own touches and keys ----
  // The same lines as --input (platform/input_script.h), played as the headless runner plays
  // them: every action due by the coming frame's time, a tap or key released on the next frame.
  function parseScript(text) {
    const actions = [];
    text.split("\n").forEach((raw, n) => {
      const line = raw.trim();
      if (!line || line[0] === "#") return;
      const words = line.split(/\s+/);
      const at = Number(words[1]);
      if (words[0] !== "at" || !isFinite(at) || words.length < 3)
        throw new Error("input line " + (n + 1) + ": cannot read '" + line + "'");
      const action = { at: at, verb: words[2], line: n + 1 };
      if (action.verb === "tap") action.name = words.slice(3).join(" ");
      else if (action.verb === "down" || action.verb === "move") {
        action.x = Number(words[3]);
        action.y = Number(words[4]);
      } else if (action.verb === "key") action.key = words[3];
      else if (action.verb !== "up") throw new Error("input line " + (n + 1) + ": unknown action " + action.verb);
      actions.push(action);
    });
    return actions;
  }

  const feeder = {
    actions: [],
    next: 0,
    release: null,
    finger: { x: 0, y: 0 },
    touch(type, x, y) {
      const box = canvas.getBoundingClientRect();
      canvas.dispatchEvent(
        new PointerEvent(type, {
          bubbles: true,
          cancelable: true,
          pointerId: 7,
          pointerType: "touch",
          isPrimary: true,
          button: type === "pointermove" ? -1 : 0,
          clientX: box.left + (x * box.width) / canvas.width,
          clientY: box.top + (y * box.height) / canvas.height,
        })
      );
    },
    key(type, name) {
      const domKey = { Escape: "Escape", Back: "Escape", Space: " ", Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight" };
      window.dispatchEvent(new KeyboardEvent(type, { key: domKey[name] || name, bubbles: true }));
    },
    feed(now) {
      if (this.release) {
        this.release();
        this.release = null;
      }
      while (this.next < this.actions.length && this.actions[this.next].at <= now) {
        const a = this.actions[this.next++];
        if (a.verb === "tap") {
          const at = locate(a.name);
          if (!at) {
            log("input line " + a.line + ": no active object named '" + a.name + "' to tap");
            continue;
          }
          this.touch("pointerdown", at.x, at.y);
          this.release = () => this.touch("pointerup", at.x, at.y);
          return;
        }
        if (a.verb === "key") {
          this.key("keydown", a.key);
          this.release = () => this.key("keyup", a.key);
          return;
        }
        if (a.verb === "down" || a.verb === "move") this.finger = { x: a.x, y: a.y };
        this.touch(a.verb === "down" ? "pointerdown" : a.verb === "move" ? "pointermove" : "pointerup", this.finger.x, this.finger.y);
      }
    },
  };

  function locate(name) {
    const text = give(name);
    const xy = Module._malloc(8);
    const found = Module._gv_locate(text, xy);
    const at = found ? { x: Module.HEAPF32[xy >> 2], y: Module.HEAPF32[(xy >> 2) + 1] } : null;
    Module._free(xy);
    Module._free(text);
    return at;
  }

  // ---- frames ----
  let moduleStarted = false; // the first frame may run
  // What each frame cost: the module's own measure, and the whole call from the page.
  let frameMicros = [];
  let stepMicros = [];
  let resolveStarted;
  const started = new Promise((resolve) => (resolveStarted = resolve));
  let resolveEnded;
  const endedPromise = new Promise((resolve) => (resolveEnded = resolve));

  function frame() {
    if (!running || held) return;
    if (testMode) feeder.feed(Module._gv_next_frame_seconds());
    const t0 = performance.now();
    const more = Module._gv_step();
    stepMicros.push((performance.now() - t0) * 1000);
    frameMicros.push(Module._gv_frame_micros());
    if (stepMicros.length > 100000) {
      stepMicros = stepMicros.slice(-50000);
      frameMicros = frameMicros.slice(-50000);
    }
    if (more) window.requestAnimationFrame(frame);
  }

  // The game is held while the page is hidden or the screen is upright: no frames, no sound; it
  // hears it lost the focus, so a level pauses itself.
  const turnScreen = document.getElementById("turn");
  const holds = { hidden: document.hidden, upright: false };
  let held = holds.hidden;
  function updateHold() {
    turnScreen.classList.toggle("shown", holds.upright);
    const hold = holds.hidden || holds.upright;
    if (hold === held) return;
    held = hold;
    if (!running || !moduleStarted) return;
    if (hold) {
      events.push({ kind: "FocusLost" });
      if (audio.context) audio.context.suspend().catch(() => {});
      // The game sees the focus loss in one last frame, then stops.
      Module._gv_step();
    } else {
      events.push({ kind: "FocusGained" });
      if (audio.context && audio.context.state === "suspended") audio.context.resume().catch(() => {});
      if (wantAwake) keepAwake(true);
      window.requestAnimationFrame(frame);
    }
  }
  document.addEventListener("visibilitychange", () => {
    holds.hidden = document.hidden;
    updateHold();
  });
  // The game is drawn for landscape; the test mode's canvas keeps its size whatever the page's.
  function checkUpright() {
    holds.upright = !testMode && window.innerHeight > window.innerWidth;
    updateHold();
  }
  window.addEventListener("resize", checkUpright);
  checkUpright();

  function ended(status) {
    running = false;
    keepAwake(false);
    resolveEnded(status);
    if (status !== 0) {
      messageBox.textContent = "The game stopped (status " + status + "): " + logLines.slice(-1)[0];
      messageBox.style.display = "flex";
    }
  }

  async function begin() {
    performance.mark("grillvane:main-returned");
    try {
      if (testMode && params.get("feed")) {
        const response = await fetch(params.get("feed"));
        if (!response.ok) throw new Error("cannot fetch the input script " + params.get("feed"));
        feeder.actions = parseScript(await response.text());
      }
      const font = new FontFace(fontFamily, "url(" + window.grillvaneSite.files.font.name + ")");
      document.fonts.add(font);
      await font.load().catch((e) => log("the font could not be loaded (" + e + "); using the browser's"));
      performance.mark("grillvane:font");
      // In test mode, every picture the game uses is decoded before its first frame.
      await Promise.all(Array.from(pictures.values(), (p) => p.ready));
      performance.mark("grillvane:pictures");
    } catch (e) {
      log(String(e));
      running = false;
      resolveEnded(2);
      return;
    }
    moduleStarted = true;
    resolveStarted();
    if (running && !held) window.requestAnimationFrame(frame);
  }

  // What the page shows of the game, for its tests and for measuring it.
  const api = {
    testMode: testMode,
    started: null,
    ended: endedPromise,
    log: logLines,
    failedPictures: failedPictures,
    // Null while the module is still on its way.
    trace: () => (Module._gv_trace ? JSON.parse(Module.UTF8ToString(Module._gv_trace())) : null),
    input: () => JSON.parse(Module.UTF8ToString(Module._gv_input())),
    locate: locate,
    // Shows or hides the first object so named and draws again (test mode).
    show: (name, shown) => {
      const text = give(name);
      const done = Module._gv_show(text, shown ? 1 : 0);
      Module._free(text);
      return done === 1;
    },
    pixel: (x, y) => Array.from(ctx.getImageData(x, y, 1, 1).data),
    stepMicros: () => stepMicros.slice(),
    soundsStarted: () => audio.started.slice(),
    screenKeptAwake: () => wakeLock !== null && !wakeLock.released,
    frameMicros: () => frameMicros.slice(),
    inputDone: () => feeder.next >= feeder.actions.length && !feeder.release,
    version: window.grillvaneLoader.version,
    // The loading screen's bar (0 to 1) and whether the screen shows; the turn screen likewise.
    loading: () => ({ share: window.grillvaneLoader.share(), shown: window.grillvaneLoader.shown() }),
    turnShown: () => turnScreen.classList.contains("shown"),
    held: () => held,
  };
  api.started = started;
  window.grillvane = api;

  window.Module = {
    arguments: commandLine(),
    canvas: canvas,
    print: (text) => log(text),
    printErr: (text) => log(text),
    onAbort: (what) => {
      log("aborted: " + what);
      ended(3);
    },
    postRun: [begin],
    grillvanePage: {
      testMode: testMode,
      width: () => canvas.width,
      height: () => canvas.height,
      usedPicture: usedPicture,
      definePicture: (id, path) => {
        pictureIds[id] = path;
        decodePicture(path);
      },
      present: present,
      takeEvents: () => {
        if (!events.length) return 0;
        const text = JSON.stringify(events);
        events = [];
        return give(text);
      },
      keepAwake: keepAwake,
      toggleFullscreen: toggleFullscreen,
      openUrl: openUrl,
      copyText: copyText,
      opened: opened,
      audio: audio,
      storage: storage,
      ended: ended,
    },
  };

  // The module's script runs once its WebAssembly is compiled and its package is in.
  window.grillvaneLoader.downloads.then(
    (files) => {
      Module.instantiateWasm = (imports, receive) => {
        WebAssembly.instantiate(files.wasm, imports).then(
          (instance) => receive(instance, files.wasm),
          (e) => {
            log("the game's module cannot start: " + e);
            ended(3);
          });
        return {}; // the instance comes later
      };
      Module.getPreloadedPackage = () => files.data;
      const script = document.createElement("script");
      performance.mark("grillvane:module-script");
      script.textContent = files.script;
      document.body.appendChild(script);
    },
    (e) => {
      log("the game could not be downloaded: " + e);
      running = false;
      resolveEnded(4);
    });
})();
