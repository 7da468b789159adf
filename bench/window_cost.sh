#!/usr/bin/env bash
# What the game's window costs next to a bare SDL2 program that draws the same frame.
#
#   bench/window_cost.sh [SECONDS] [RENDERER]
#
# SECONDS (default 30) is the length of each played run; RENDERER (default software) is given to
# both programs as SDL_RENDER_DRIVER ("default" leaves SDL's own choice). Binaries:
# $GRILLVANE_BINARY (default build-bench/app/grillvane) and $BARE_FRAME (default
# build-bench/bench/bare_frame). The frame is recorded by $RECORD_BINARY (default: the game), so
# an older game without --save-draw-list can be measured. Without $DISPLAY the script starts an
# Xvfb of its own.
#
# 1. The game records a busy frame of level 20 (`--save-draw-list`, 30 s into a played level).
# 2. CPU (user + system) and peak memory of SECONDS of level 20 played by the built-in player in
#    the window, and of bare_frame drawing the recorded frame for as long, at the same 50 fps.
#    Both report their frames and the late ones (started more than 2 ms after their deadline).
# 3. Start to first frame: wall time of `--frames 1` as a whole process, median of 5, each.
# 4. The game paused in the background: a level is started, another window takes the focus
#    after 3 s (the game pauses itself), and the game's CPU is read from /proc over SECONDS - 11
#    seconds from 10 s on.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-30}
renderer=${2:-software}
game=${GRILLVANE_BINARY:-$root/build-bench/app/grillvane}
bare=${BARE_FRAME:-$root/build-bench/bench/bare_frame}
for b in "$game" "$bare"; do
    if [[ ! -x $b ]]; then
        echo "no binary at $b; build it first:" >&2
        echo "  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release && cmake --build build-bench -j2 --target grillvane bare_frame" >&2
        exit 1
    fi
done
if [[ ! -x /usr/bin/time ]]; then
    echo "needs /usr/bin/time (Debian package 'time')" >&2
    exit 1
fi

work=$(mktemp -d /tmp/grillvane-window-cost.XXXXXX)
xvfb=""
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -z ${DISPLAY:-} ]]; then
    if ! command -v Xvfb >/dev/null; then
        echo "no DISPLAY and no Xvfb (Debian package 'xvfb')" >&2
        exit 1
    fi
    for n in $(seq 90 140); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        export DISPLAY=":$n"
        break
    done
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X${DISPLAY#:} ]] && break
        sleep 0.1
    done
fi
envs=(GRILLVANE_FRAME_STATS=1)
[[ $renderer != default ]] && envs+=("SDL_RENDER_DRIVER=$renderer")

cpu=$(grep -m1 '^model name' /proc/cpuinfo | sed 's/^[^:]*: *//')
echo "machine: $cpu, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "renderer: $renderer; display $DISPLAY${xvfb:+ (Xvfb started here)}"

save() { echo "$work/save-$RANDOM$RANDOM"; }
frame=$work/frame.json
if ! "${RECORD_BINARY:-$game}" --headless --level 20 --seed 7 --autoplay --frames 1500 \
    --save-dir "$(save)" --save-draw-list "$frame" >"$work/record.out" 2>&1; then
    echo "cannot record the frame:" >&2
    cat "$work/record.out" >&2
    exit 1
fi
echo "frame: level 20 after 30 s, $(grep -c '"kind"' "$frame") items"

# played LABEL COMMAND...: "<cpu s> <peak KB>", stderr and stdout to $work/LABEL.out
played() {
    local label=$1
    shift
    env "${envs[@]}" /usr/bin/time -f "%U %S %M" -o "$work/$label.time" "$@" \
        >"$work/$label.out" 2>&1
    awk '{ printf "%.2f %d\n", $1 + $2, $3 }' "$work/$label.time"
}
read -r gameCpu gameKb < <(played game "$game" --level 20 --seed 7 --autoplay \
    --seconds "$seconds" --save-dir "$(save)")
read -r bareCpu bareKb < <(played bare "$bare" "$frame" --seconds "$seconds")
if grep -q "running headless" "$work/game.out"; then
    echo "the game fell back to headless:" >&2
    cat "$work/game.out" >&2
    exit 1
fi
gameFrames=$(grep -o 'grillvane: [0-9]* frames.*' "$work/game.out" | sed 's/^grillvane: //' || echo "?")
bareFrames=$(grep -o '[0-9]* frames, [0-9]* late (>2 ms)' "$work/bare.out" || echo "?")

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
firstFrame() {
    local i start
    for i in 1 2 3 4 5; do
        start=$EPOCHREALTIME
        env "${envs[@]}" "$@" >/dev/null 2>&1
        awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }'
    done | median
}
gameFirst=$(firstFrame "$game" --level 20 --frames 1 --save-dir "$(save)")
bareFirst=$(firstFrame "$bare" "$frame" --frames 1)

printf '%-28s %8s %8s %9s %10s  %s\n' "" "CPU s" "% core" "peak MB" "1st frame" "frames"
row() {
    printf '%-28s %8.2f %8.1f %9.1f %7.0f ms  %s\n' "$1" "$2" \
        "$(awk -v c="$2" -v s="$seconds" 'BEGIN { print 100 * c / s }')" \
        "$(awk -v k="$3" 'BEGIN { print k / 1024 }')" "$4" "$5"
}
row "game, ${seconds} s level 20 autoplay" "$gameCpu" "$gameKb" "$gameFirst" "$gameFrames"
row "bare_frame, ${seconds} s" "$bareCpu" "$bareKb" "$bareFirst" "$bareFrames"
awk -v gc="$gameCpu" -v bc="$bareCpu" -v gf="$gameFirst" -v bf="$bareFirst" -v gk="$gameKb" \
    -v bk="$bareKb" 'BEGIN { printf "ratios (game / bare_frame): CPU %.2f, start to first frame %.2f, peak memory %.2f\n", gc / bc, gf / bf, gk / bk }'

# Paused in the background.
ticks=$(getconf CLK_TCK)
cpuTicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
span=$((seconds > 12 ? seconds - 11 : 1))
env "${envs[@]}" "$game" --level 20 --seed 7 --seconds "$((10 + span + 1))" --save-dir "$(save)" \
    --trace "$work/paused.jsonl" --trace-every 1 >"$work/paused.out" 2>&1 &
pausedPid=$!
sleep 3
"$bare" "$frame" --fps 1 --seconds "$((span + 10))" >/dev/null 2>&1 &
thief=$!
sleep 7
before=$(cpuTicks "$pausedPid")
sleep "$span"
after=$(cpuTicks "$pausedPid")
wait "$pausedPid" || true
kill "$thief" 2>/dev/null || true
wait "$thief" 2>/dev/null || true
scale=$(grep -o '"timeScale":[0-9.]*' "$work/paused.jsonl" | tail -1 | cut -d: -f2)
pausedFrames=$(grep -o 'grillvane: [0-9]* frames.*' "$work/paused.out" | sed 's/^grillvane: //' || echo "?")
awk -v a="$after" -v b="$before" -v t="$ticks" -v s="$span" -v k="$scale" -v f="$pausedFrames" 'BEGIN {
    printf "game paused in the background: %.1f %% of a core over %d s (time scale %s%s); %s\n",
        100 * (a - b) / t / s, s, k, k == 0 ? ", paused" : ", NOT PAUSED", f }'
