#!/usr/bin/env bash
# Time from process start to the first drawn frame, and peak resident memory, of the game
# binary: headless, and with a window under SDL's offscreen video driver and software renderer.
# Also the peak memory of a 60-second autoplay run headless, and of ten seconds of autoplay in the
# window.
#
#   bench/startup.sh [GRILLVANE_BINARY] [RUNS]
#
# GRILLVANE_BINARY defaults to build-bench/app/grillvane (the Release build); RUNS to 5. Each
# run starts from an empty save folder. `--frames 1` quits right after the first frame is drawn
# (and presented), so a run's wall time is the time to the first frame plus a clean exit; that
# is what is reported, as an upper bound. Medians over RUNS.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${1:-$root/build-bench/app/grillvane}
runs=${2:-5}
if [[ ! -x $bin ]]; then
    echo "no game binary at $bin; build it first:" >&2
    echo "  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release && cmake --build build-bench -j2 --target grillvane" >&2
    exit 1
fi

cpu=$(grep -m1 '^model name' /proc/cpuinfo | sed 's/^[^:]*: *//')
compiler=$(readelf -p .comment "$bin" 2>/dev/null | grep -o 'GCC: .*' | head -1 || true)
cache=$(dirname "$(dirname "$bin")")/CMakeCache.txt
build=$( [[ -f $cache ]] && sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache" || echo unknown)
echo "machine: $cpu, $(nproc) cores, ${compiler:-unknown compiler}, build ${build:-unknown}"
echo "binary: $bin"

timer=/usr/bin/time
if [[ ! -x $timer ]]; then
    echo "note: /usr/bin/time is missing (Debian package 'time'); peak memory is read by polling" \
        "VmHWM in /proc/PID/status, which can miss the last milliseconds" >&2
    timer=""
fi

work=$(mktemp -d /tmp/grillvane-startup.XXXXXX)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# run_once LABEL ENV... -- ARGS...: prints "<milliseconds> <peak KB>"; the game's stderr goes to
# $work/LABEL.err.
run_once() {
    local label=$1
    shift
    local envs=()
    while [[ $1 != -- ]]; do
        envs+=("$1")
        shift
    done
    shift
    local save="$work/save-$label-$RANDOM$RANDOM"
    local start end kb status=0
    if [[ -n $timer ]]; then
        start=$EPOCHREALTIME
        env "${envs[@]}" "$timer" -f "%M" -o "$work/time.txt" "$bin" --save-dir "$save" "$@" \
            >/dev/null 2>"$work/$label.err" || status=$?
        end=$EPOCHREALTIME
        kb=$(tail -1 "$work/time.txt")
    else
        start=$EPOCHREALTIME
        env "${envs[@]}" "$bin" --save-dir "$save" "$@" >/dev/null 2>"$work/$label.err" &
        local pid=$! hwm=0 now
        while kill -0 "$pid" 2>/dev/null; do
            now=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
            [[ -n $now && $now -gt $hwm ]] && hwm=$now
            sleep 0.005
        done
        wait "$pid" || status=$?
        end=$EPOCHREALTIME
        kb=$hwm
    fi
    if ((status != 0)); then
        echo "run '$label' failed with status $status:" >&2
        cat "$work/$label.err" >&2
        exit 1
    fi
    if grep -q "running headless" "$work/$label.err" && [[ $label == window* ]]; then
        echo "run '$label' fell back to headless:" >&2
        cat "$work/$label.err" >&2
        exit 1
    fi
    awk -v s="$start" -v e="$end" -v k="$kb" 'BEGIN { printf "%.1f %d\n", (e - s) * 1000, k }'
}

# measure LABEL COUNT ENV... -- ARGS...
measure() {
    local label=$1 count=$2
    shift 2
    local ms=() kb=() line i
    for ((i = 0; i < count; i++)); do
        line=$(run_once "$label" "$@")
        ms+=("${line% *}")
        kb+=("${line#* }")
    done
    local mms mkb
    mms=$(printf '%s\n' "${ms[@]}" | median)
    mkb=$(printf '%s\n' "${kb[@]}" | median)
    printf '%-34s median %8.1f ms  peak %7.1f MB   (runs: %s ms; %s KB)\n' "$label" "$mms" \
        "$(awk -v k="$mkb" 'BEGIN { print k / 1024 }')" "${ms[*]}" "${kb[*]}"
}

measure "headless, first frame" "$runs" -- --headless --frames 1 --level 1
measure "window (offscreen), first frame" "$runs" \
    SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software -- --frames 1 --level 1
# The same without a sound device to probe: on a machine with no sound card, ALSA's probing is
# part of the figure above.
measure "window, dummy audio, first frame" "$runs" \
    SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy -- \
    --frames 1 --level 1
# Diagnostic: SDL backs the window surface of the software renderer with a GL texture unless
# told not to; under the offscreen driver that loads Mesa (llvmpipe, libLLVM). Without it:
measure "window, no framebuffer accel." "$runs" \
    SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 -- \
    --frames 1 --level 1
measure "headless, 60 s autoplay (level 6)" 1 -- --headless --autoplay --seed 11 --level 6 --seconds 60
# Real time: ten seconds of a played level in the window.
measure "window (offscreen), 10 s autoplay" 1 \
    SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software -- --autoplay --seed 11 --level 6 --seconds 10
