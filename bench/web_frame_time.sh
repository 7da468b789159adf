#!/usr/bin/env bash
# Frame time of a played level in the browser beside the desktop window: the same measure (one
# frame's input, engine frame, draw list and drawing, the wait for the next frame left out), the
# built-in player on seed 1.
#
#   bench/web_frame_time.sh [LEVEL] [SECONDS]     (default level 20, 30 s)
#
# Needs the Release window program (build-bench/bench/window_frame_time) and the browser build
# (tools/setup_web.sh --test, then npm ci in tests/web). The window uses SDL's software renderer,
# as the browser here draws without a GPU; without $DISPLAY an Xvfb of its own is started.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
level=${1:-20}
seconds=${2:-30}
window=${WINDOW_FRAME_TIME:-$root/build-bench/bench/window_frame_time}
if [[ ! -x $window ]]; then
    echo "no binary at $window; build it first:" >&2
    echo "  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DGRILLVANE_WERROR=OFF && cmake --build build-bench -j2 --target window_frame_time" >&2
    exit 1
fi
if [[ ! -f $root/build-web/site/grillvane.wasm ]]; then
    echo "no browser build in build-web/site; run tools/setup_web.sh --test first" >&2
    exit 1
fi

if [[ -z ${DISPLAY:-} ]]; then
    Xvfb :97 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb' EXIT
    export DISPLAY=:97
    sleep 1
fi
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$window" "$level" "$seconds"
node "$root/tests/web/frame_time.js" "$root/build-web/site" "$level" "$seconds"
