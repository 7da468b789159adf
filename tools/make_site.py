#!/usr/bin/env python3
"""Puts the browser build together as a site any static host can serve:

- every file the page loads gets the hash of its content in its name ("grillvane.3f9c2a1b7d.wasm"),
  so a host may keep it for ever and a new version never mixes with an old one;
- index.html (from platform/web/page/index.html) names them, and holds the loading screen and the
  "turn your phone" screen drawn from the game's own pictures;
- sw.js, the service worker, lists them, so the browser keeps this version whole;
- the web app manifest and its icons, drawn from the game's art (rasterised by rsvg-convert);
- beside each file that compresses, a gzip (.gz) and a brotli (.br) copy, for a server that sends
  what the browser accepts (tools/serve_site.py does).

Usage: make_site.py MODULE_DIR SOURCE_DIR SITE_DIR
  MODULE_DIR  the emscripten output: grillvane.js, grillvane.wasm, grillvane.data
  SOURCE_DIR  the repository (platform/web/page/, assets/)
  SITE_DIR    emptied, then filled

Needs rsvg-convert (Debian: librsvg2-bin) and brotli (Debian: brotli). The output depends on the
inputs only, so the same build gives the same site and the same version.
"""

import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

THEME = "#2b3a55"  # the browser's bars and the icons' ground
GOLD = "#ffc93c"  # the bar's fill
COMPRESSIBLE = (".html", ".js", ".wasm", ".data", ".ttf", ".svg", ".webmanifest", ".json")
ICON_ART = "pictures/icons/cheeseburger.svg"
FONT = "fonts/DejaVuSans-Latin1.ttf"

# The loading screen is the menu's loading panel, which the game shows first: the kitchen
# behind, the name on its sign, the chef, the bar on a plaque. Pictures in world units, y up from
# the middle of the 16:9 view, as scenes/title_art.cpp and scenes/loading_panels.cpp lay them out.
VIEW_W = 17.8
SIDE = VIEW_W / 2 + 3
LOADING_ART = [
    # picture, x, y, width, height, tint (None: as drawn), opacity
    ("kitchen/wall.svg", 0, 2.5, VIEW_W, 5, None, 1),
    ("kitchen/floor.svg", 0, -2.5, VIEW_W, 5, None, 1),
    ("kitchen/wall_left.svg", -SIDE, 2.5, 6, 5, None, 1),
    ("kitchen/wall_right.svg", SIDE, 2.5, 6, 5, None, 1),
    ("kitchen/wall_top.svg", 0, 6.5, VIEW_W, 3, None, 1),
    ("kitchen/floor_left.svg", -SIDE, -2.5, 6, 5, None, 1),
    ("kitchen/floor_right.svg", SIDE, -2.5, 6, 5, None, 1),
    ("kitchen/floor_bottom.svg", 0, -6.5, VIEW_W, 3, None, 1),
    ("kitchen/counter.svg", 0, 0.3, VIEW_W, 0.8, None, 1),
    ("kitchen/counter_side.svg", -SIDE, 0.3, 6, 0.8, None, 1),
    ("kitchen/counter_side.svg", SIDE, 0.3, 6, 0.8, None, 1),
    ("ui/title_sign.svg", 0, 2.85, 7.4, 2.5, None, 1),
    ("ui/chef.svg", 7.3, -1.3, 2.4, 3.8, None, 1),
    ("ui/button.svg", 0, -2.6, 8.4, 1.75, "#fff3dc", 0.92),
]
# The turn-your-phone screen, in units of a tenth of the screen's width: the sign above the
# turning phone, the words on a plaque below it.
TURN_SIGN = ("ui/title_sign.svg", 0, 5.5, 7.4, 2.5, None, 1)
TURN_PLAQUE = ("ui/button.svg", 0, -3.8, 8.6, 2.6, "#fff3dc", 0.92)
BAR_BG = "ui/bar_bg.svg"  # 7 by 0.6 at (0, -2.3)
BAR_FILL = "ui/bar_fill.svg"  # 6.85 by 0.48 inside the bar, tinted gold


def fail(message):
    sys.exit("make_site: " + message)


def digest(data):
    return hashlib.sha256(data).hexdigest()[:10]


def versioned_name(name, data):
    stem, ext = os.path.splitext(name)
    return "%s.%s%s" % (stem, digest(data), ext)


def read(path, mode="rb"):
    try:
        with open(path, mode) as f:
            return f.read()
    except OSError as e:
        fail("cannot read %s: %s" % (path, e.strerror))


def svg_inner(svg):
    """The root element's viewBox and what it holds."""
    root = re.search(r"<svg\b([^>]*)>(.*)</svg>", svg, re.S)
    if not root:
        fail("not an SVG picture")
    box = re.search(r'viewBox="([^"]+)"', root.group(1))
    return (box.group(1) if box else "0 0 100 100"), root.group(2)


def stretched(svg):
    """The picture drawn to any box, as the game draws it: its size left to the page's style."""
    box, inner = svg_inner(svg)
    return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s" preserveAspectRatio="none">%s</svg>' % (
        box, inner.strip())


def placed(svg, x, y, w, h, opacity=1, cls="piece"):
    """An image of the page at a place in world units (the page's style turns them to pixels)."""
    url = "data:image/svg+xml," + urllib.parse.quote(stretched(svg), safe=" /=:;,.-_()")
    fade = "" if opacity == 1 else ";opacity:%g" % opacity
    return '<img class="%s" alt="" style="--x:%g;--y:%g;--w:%g;--h:%g%s" src="%s">' % (
        cls, x, y, w, h, fade, url)


def placed_pictures(assets, pieces):
    parts = []
    for name, x, y, w, h, tint, opacity in pieces:
        svg = read(os.path.join(assets, "pictures", name), "r")
        parts.append(placed(tinted(svg, tint) if tint else svg, x, y, w, h, opacity))
    return "\n  ".join(parts)


def tinted(svg, tint):
    """Every colour of the picture times the tint, as the game draws a tinted picture."""
    t = [int(tint[i:i + 2], 16) for i in (1, 3, 5)]

    def times(m):
        c = [int(m.group(1)[i:i + 2], 16) for i in (0, 2, 4)]
        return "#%02x%02x%02x" % tuple(round(a * b / 255) for a, b in zip(c, t))

    return re.sub(r"#([0-9a-fA-F]{6})\b", times, svg)


def icon_svg(art, rounded, art_share):
    """The game's burger on a plate, on the browser bars' colour: a home-screen icon."""
    box, inner = svg_inner(art)
    bx, by, bw, bh = (float(v) for v in box.split())
    size = 512
    corner = 96 if rounded else 0
    plate = 0.5 * size * art_share
    width = size * art_share * 0.82
    height = width * bh / bw
    return """<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">
<rect width="{s}" height="{s}" rx="{c}" fill="{theme}"/>
<circle cx="{h}" cy="{py}" r="{r}" fill="#ffffff" stroke="#3b2a20" stroke-width="10"/>
<circle cx="{h}" cy="{py}" r="{ri}" fill="none" stroke="#dfe3e8" stroke-width="12"/>
<svg x="{ax}" y="{ay}" width="{aw}" height="{ah}" viewBox="{bx} {by} {bw} {bh}">{inner}</svg>
</svg>
""".format(s=size, c=corner, theme=THEME, h=size / 2, py=size / 2, r=plate, ri=plate * 0.78,
           ax=(size - width) / 2, ay=(size - height) / 2 - size * 0.02, aw=width, ah=height,
           bx=bx, by=by, bw=bw, bh=bh, inner=inner)


def rasterise(svg, pixels, out):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
        source = f.name
    try:
        subprocess.run(["rsvg-convert", "--width", str(pixels), "--height", str(pixels),
                        "--output", out, source], check=True)
    except FileNotFoundError:
        fail("needs rsvg-convert (Debian package librsvg2-bin)")
    finally:
        os.unlink(source)
    return read(out)


def compress(path):
    data = read(path)
    gz = gzip.compress(data, compresslevel=9, mtime=0)
    if len(gz) < len(data):
        with open(path + ".gz", "wb") as f:
            f.write(gz)
    try:
        subprocess.run(["brotli", "--quality=11", "--force", "--output=" + path + ".br", path],
                       check=True)
    except FileNotFoundError:
        fail("needs brotli (Debian package brotli)")
    if os.path.getsize(path + ".br") >= len(data):
        os.unlink(path + ".br")


def main():
    if len(sys.argv) != 4:
        fail("usage: make_site.py MODULE_DIR SOURCE_DIR SITE_DIR")
    module_dir, source_dir, site = sys.argv[1:]
    page_dir = os.path.join(source_dir, "platform", "web", "page")
    assets = os.path.join(source_dir, "assets")
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(site)

    files = {}  # role -> {name, bytes}

    def put(role, name, data):
        final = versioned_name(name, data)
        with open(os.path.join(site, final), "wb") as f:
            f.write(data)
        files[role] = {"name": final, "bytes": len(data)}
        return final

    for role, name in (("js", "grillvane.js"), ("wasm", "grillvane.wasm"),
                       ("data", "grillvane.data")):
        put(role, name, read(os.path.join(module_dir, name)))
    put("loader", "loader.js", read(os.path.join(page_dir, "loader.js")))
    put("page", "grillvane_page.js", read(os.path.join(page_dir, "grillvane_page.js")))
    put("font", "game_font.ttf", read(os.path.join(assets, FONT)))

    # The icons, and the manifest that names them.
    art = read(os.path.join(assets, ICON_ART), "r")
    with tempfile.TemporaryDirectory() as tmp:
        # Rounded for a launcher that shows the picture as it is; full-bleed, the art inside the
        # middle 80 %, for one that cuts its own shape (maskable) and for iOS.
        for role, name, pixels, rounded, share in (
                ("icon192", "icon-192.png", 192, True, 0.8),
                ("icon512", "icon-512.png", 512, True, 0.8),
                ("maskable", "icon-maskable-512.png", 512, False, 0.62),
                ("icon180", "apple-touch-icon-180.png", 180, False, 0.72)):
            png = rasterise(icon_svg(art, rounded, share), pixels, os.path.join(tmp, name))
            put(role, name, png)
    manifest = {
        "name": "Grillvane",
        "short_name": "Grillvane",
        "description": "A restaurant time-management game: grill, stack and serve.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "landscape",
        "background_color": THEME,
        "theme_color": THEME,
        "icons": [
            {"src": files["icon192"]["name"], "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": files["icon512"]["name"], "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": files["maskable"]["name"], "sizes": "512x512", "type": "image/png",
             "purpose": "maskable"},
        ],
    }
    put("manifest", "manifest.webmanifest",
        (json.dumps(manifest, indent=2) + "\n").encode())

    # The version is all of its files together, the page and its worker included.
    page = read(os.path.join(page_dir, "index.html"), "r")
    worker = read(os.path.join(page_dir, "sw.js"), "r")
    version = digest(("".join(sorted(f["name"] for f in files.values())) + page + worker).encode())
    site_info = {"version": version, "files": {r: files[r] for r in ("js", "wasm", "data", "font")}}
    for token, value in (
            ("@MANIFEST@", files["manifest"]["name"]),
            ("@ICON_192@", files["icon192"]["name"]),
            ("@ICON_180@", files["icon180"]["name"]),
            ("@FONT@", files["font"]["name"]),
            ("@LOADING_ART@", placed_pictures(assets, LOADING_ART)),
            ("@TURN_SIGN@", placed_pictures(assets, [TURN_SIGN])),
            ("@TURN_PLAQUE@", placed_pictures(assets, [TURN_PLAQUE])),
            ("@BAR_BG@", stretched(read(os.path.join(assets, "pictures", BAR_BG), "r"))),
            ("@BAR_FILL@", stretched(tinted(read(os.path.join(assets, "pictures", BAR_FILL), "r"),
                                            GOLD))),
            ("@SITE@", json.dumps(site_info, separators=(",", ":"))),
            ("@LOADER_SCRIPT@", files["loader"]["name"]),
            ("@PAGE_SCRIPT@", files["page"]["name"])):
        if token not in page:
            fail("platform/web/page/index.html has no %s" % token)
        page = page.replace(token, value)
    with open(os.path.join(site, "index.html"), "w") as f:
        f.write(page)

    # What the worker keeps: all the page needs to play; the bigger icons are only for
    # installing, which takes them from the network.
    kept = sorted(files[r]["name"] for r in files if r not in ("icon512", "maskable", "icon180"))
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(kept, indent=2))
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)
    shutil.copyfile(os.path.join(assets, "fonts", "LICENSE"), os.path.join(site, "LICENSE-font.txt"))

    for name in sorted(os.listdir(site)):
        if name.endswith(COMPRESSIBLE):
            compress(os.path.join(site, name))
    total = sum(os.path.getsize(os.path.join(site, n)) for n in os.listdir(site)
                if not n.endswith((".gz", ".br")))
    print("make_site: version %s, %d files, %.2f MB before compression, in %s" % (
        version, len(files) + 2, total / 1e6, site))


if __name__ == "__main__":
    main()
