#!/usr/bin/env bash
# The browser build loaded as a phone loads it: an 800x360 touch screen, the CPU 4 times slower,
# 9 Mbit/s with 40 ms of latency (Chromium's own throttling, through puppeteer-core). Prints the
# bytes over the wire and the first drawn frame of a first and a second visit, and whether a
# reload with the network off (the server stopped) plays.
#
#   bench/web_phone_load.sh [--plain] [--mbit N] [--latency MS] [--cpu N]
#
# Builds the site as the web command does (tools/setup_web.sh --test) and serves it with the web
# command's server; --plain serves it as files are instead (Python's http.server), as the web
# command did before it had a server of its own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/setup_web.sh" --test
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
node "$root/tests/web/phone_load.js" "$root/build-web/site" "$@"
