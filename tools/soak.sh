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
source tools/sanitizer_tests.sh
GRILLVANE_SOAK_SEEDS="$seeds" GRILLVANE_SOAK_SECONDS="${GRILLVANE_SOAK_SECONDS:-900}" \
  "$sanitizer_tests" --gtest_filter='Soak*'
