#!/usr/bin/env python3
"""Serves the browser build as a web server for the game should: the pre-compressed copy a
browser accepts (brotli, else gzip) with its Content-Encoding, each file's own type, and cache
headers by name: a versioned name (a content hash before the extension, "grillvane.3f9c2a1b7d.wasm")
never changes, so it is kept for a year; every other file (index.html, sw.js) is asked again
each time, and answered 304 when unchanged.

Usage: serve_site.py SITE_DIR [--port N] [--bind ADDRESS] [--isolated] [--extra PATH=FILE ...]

--port 0 picks a free port. The first line printed is "serving SITE_DIR at http://ADDRESS:PORT/".
--isolated adds the two headers that give a page a finer clock (cross-origin isolation).
--extra serves FILE at PATH as well, as is (the browser test's input scripts and pictures).
"""

import argparse
import email.utils
import hashlib
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".ttf": "font/ttf",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".input": "text/plain; charset=utf-8",
}
# name.HASH.ext: ten hex digits of the content's hash, written by tools/make_site.py.
VERSIONED = re.compile(r"\.[0-9a-f]{10}\.[A-Za-z0-9]+$")
# What each encoding's copy is called beside the file, in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name.strip().lower())
    return out


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = "grillvane-site"
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("serve_site: %s\n" % (fmt % args))

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def refuse(self, code):
        self.send_response(code)
        self.send_header("Content-Length", "0")
        self.send_header("Cache-Control", "no-store")
        self.end_headers()

    def answer(self, send_body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        extra = self.server.extra.get(path)
        if extra:
            file = extra
        else:
            if path.endswith("/"):
                path += "index.html"
            file = os.path.realpath(os.path.join(self.server.root, path.lstrip("/")))
            if not file.startswith(self.server.root + os.sep):
                self.refuse(403)
                return
        if not os.path.isfile(file):
            self.refuse(404)
            return
        # The compressed copies sit beside the file; a file added by hand is sent as it is.
        encoding, body_file = None, file
        if not extra:
            allowed = accepted(self.headers.get("Accept-Encoding"))
            for name, suffix in ENCODINGS:
                if name in allowed and os.path.isfile(file + suffix):
                    encoding, body_file = name, file + suffix
                    break
        stat = os.stat(body_file)
        # The tag names the copy sent, so a cache never mixes the plain and a compressed one.
        tag = '"%s"' % hashlib.sha1(
            ("%s:%d:%d" % (body_file, stat.st_size, stat.st_mtime_ns)).encode()).hexdigest()[:16]
        versioned = bool(VERSIONED.search(os.path.basename(file)))
        headers = {
            "Content-Type": TYPES.get(os.path.splitext(file)[1], "application/octet-stream"),
            "Cache-Control": "public, max-age=31536000, immutable" if versioned else "no-cache",
            "ETag": tag,
            "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True),
            "Vary": "Accept-Encoding",
            "X-Content-Type-Options": "nosniff",
        }
        if encoding:
            headers["Content-Encoding"] = encoding
        if self.server.isolated:
            headers["Cross-Origin-Opener-Policy"] = "same-origin"
            headers["Cross-Origin-Embedder-Policy"] = "require-corp"
        if tag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]:
            self.send_response(304)
            for name in ("Cache-Control", "ETag", "Vary"):
                self.send_header(name, headers[name])
            self.end_headers()
            return
        self.send_response(200)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if not send_body:
            return
        with open(body_file, "rb") as f:
            while True:
                chunk = f.read(64 * 1024)
                if not chunk:
                    break
                self.wfile.write(chunk)


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build.")
    parser.add_argument("root")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0")
    parser.add_argument("--isolated", action="store_true")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--extra", action="append", default=[], metavar="PATH=FILE")
    args = parser.parse_args()
    root = os.path.realpath(args.root)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit("serve_site: no index.html in %s (build the site first: tools/setup_web.sh)" % root)
    extra = {}
    for item in args.extra:
        path, sep, file = item.partition("=")
        if not sep or not path.startswith("/"):
            sys.exit("serve_site: --extra takes /PATH=FILE, not %r" % item)
        extra[path] = os.path.realpath(file)
    try:
        server = SiteServer((args.bind, args.port), SiteHandler)
    except OSError as e:
        sys.exit("serve_site: cannot listen on %s:%d: %s" % (args.bind, args.port, e.strerror))
    server.root, server.extra = root, extra
    server.isolated, server.verbose = args.isolated, args.verbose
    host, port = server.server_address[:2]
    print("serving %s at http://%s:%d/" % (args.root, host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
