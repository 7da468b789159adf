#!/usr/bin/env bash
# Plays every career level to its end with several seeds on an AddressSanitizer and
# UndefinedBehaviorSanitizer build (build-asan), checking the kitchen's invariants after every
# frame (tests/soak_test.cpp).
#
#   tools/soak.sh [SEEDS]
#
# SEEDS defaults to 5. GRILLVANE_SOAK_SECONDS caps one level's play (default 900 s of game
# time); a level still running then counts as a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=${1:-5}
if ! [[ "$seeds" =~ ^[0-9]+$ ]] || ((seeds == 0)); then
  echo "soak: SEEDS must be a whole number above 0, got '$seeds'" >&2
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
GRILLVANE_SOAK_SEEDS="$seeds" GRILLVANE_SOAK_SECONDS="${GRILLVANE_SOAK_SECONDS:-900}" \
  "$build/tests/grillvane_tests" --gtest_filter='Soak*'
