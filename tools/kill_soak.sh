#!/usr/bin/env bash
# Plays a career on one save and kills it with kill -9 at random moments, RUNS times, on an
# AddressSanitizer and UndefinedBehaviorSanitizer build (build-asan), checking after every kill
# that the save holds only whole writes: no half-written purchase, no level passed without its
# earnings and stars, no balance moved for nothing (tests/career_kill_test.cpp).
#
#   tools/kill_soak.sh [RUNS]
#
# RUNS defaults to 120. The figures (runs, kills inside a write, writes checked by kind) are
# printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-120}
if ! [[ "$runs" =~ ^[0-9]+$ ]] || ((runs == 0)); then
  echo "kill_soak: RUNS must be a whole number above 0, got '$runs'" >&2
  exit 2
fi
build=build-asan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRILLVANE_SANITIZE=address,undefined >/dev/null
cmake --build "$build" -j"${SOAK_BUILD_JOBS:-2}" --target grillvane_tests
# The same sanitizer settings as tools/test.sh.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [[ -z "${LSAN_OPTIONS:-}" && -f tools/lsan.supp ]]; then
  export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
fi
GRILLVANE_KILL_RUNS="$runs" "$build/tests/grillvane_tests" --gtest_filter='CareerKillTest.*'
