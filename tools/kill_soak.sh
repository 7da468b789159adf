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
source tools/sanitizer_tests.sh
GRILLVANE_KILL_RUNS="$runs" "$sanitizer_tests" --gtest_filter='CareerKillTest.*'
