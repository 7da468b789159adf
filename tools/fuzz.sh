#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++ in build-fuzz and runs each in turn.
#
#   tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# SECONDS_PER_TARGET defaults to 60; without TARGETs every target runs, one at a time. The seed
# inputs in tools/fuzz/corpus/<target>/ are read but never written: what the fuzzer finds grows
# build-fuzz/corpus/<target>/. The exit status is non-zero when any target crashed, and the
# input that crashed it is named (build-fuzz/crashes/<target>/...).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "fuzz: SECONDS_PER_TARGET must be a whole number above 0, got '$seconds'" >&2
  exit 2
fi
all=(fuzz_command_line fuzz_input_script fuzz_game_data fuzz_store fuzz_saved_record)
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz: unknown target '$t' (${all[*]})" >&2; exit 2; }
done

source tools/packages.sh
ensure_packages "${base_packages[@]}" "${fuzz_packages[@]}"
build=build-fuzz
jobs=${FUZZ_BUILD_JOBS:-2}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRILLVANE_FUZZ=ON -DGRILLVANE_SANITIZE= >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

# The store target writes and syncs a file per input; memory-backed space keeps that cheap.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi

status=0
for t in "${targets[@]}"; do
  seeds=tools/fuzz/corpus/$t
  corpus=$build/corpus/$t
  crashes=$build/crashes/$t/$(date +%Y%m%d-%H%M%S)
  log=$build/logs/$t.log
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  dict=()
  [[ -f tools/fuzz/$t.dict ]] && dict=(-dict="tools/fuzz/$t.dict")
  echo "fuzz: $t for ${seconds}s (log: $log)"
  # One worker that is restarted after a crash, so one known bug does not end the run early
  # and hide the next one.
  set +e
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$t" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=25 -artifact_prefix="$crashes/" "${dict[@]}" \
    "$corpus" "$seeds" >"$log" 2>&1
  rc=$?
  set -e
  grep -E '^(#[0-9]+|INFO: (fuzzed|exiting))' "$log" | tail -n 3 | sed "s/^/fuzz: $t: /" || true
  found=()
  for f in "$crashes"/*; do
    [[ -f "$f" && "$f" != *.txt ]] && found+=("$f")
  done
  if ((${#found[@]})); then
    status=1
    echo "fuzz: $t CRASHED on ${#found[@]} input(s), listed in $crashes/index.txt; by cause:"
    for f in "${found[@]}"; do
      # The worker's own report is not kept in fork mode: run the input again for the stack.
      UBSAN_OPTIONS=print_stacktrace=1 "$build/fuzz/$t" "$f" >"$f.txt" 2>&1 || true
      # The cause: what went wrong, and the first frame in the game's own code.
      what=$(grep -m1 -E 'what\(\):|ERROR: AddressSanitizer|runtime error|ERROR: libFuzzer' "$f.txt" |
        sed -E "s/^.*(what\(\):|ERROR: |runtime error: )//; s/'[^']*'/'...'/g; s/0x[0-9a-f]+/ADDR/g; s/^[[:space:]]+//" ||
        true)
      frame=$(grep -m1 -oE ' in gv::.*' "$f.txt" |
        sed -E 's/\(anonymous namespace\)/{anonymous}/g; s/\(.*//' || true)
      printf '%s\t%s%s\n' "$f" "${what:-no report on a second run}" "$frame"
    done >"$crashes/index.txt"
    cut -f2 "$crashes/index.txt" | sort | uniq -c | while read -r count cause; do
      example=$(awk -F'\t' -v c="$cause" '$2 == c { print $1; exit }' "$crashes/index.txt")
      echo "fuzz:   $count x $cause"
      echo "fuzz:     e.g. $example (stack: $example.txt)"
    done
    echo "fuzz: minimise one with: $build/fuzz/$t -minimize_crash=1 -max_total_time=60" \
      "-artifact_prefix=DIR/ FILE"
  elif ((rc != 0)); then
    status=1
    echo "fuzz: $t exited with status $rc and left no input behind; see $log"
  else
    rmdir "$crashes" 2>/dev/null || true
  fi
done
exit "$status"
