#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the browser build in Chromium, then the
# tests whose code runs on several threads built with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# Every package the runs below need, asked for at once.
source tools/packages.sh
mapfile -t web_test < <(web_test_packages)
ensure_packages "${base_packages[@]}" "${web_packages[@]}" "${web_test[@]}"

tools/setup.sh
ctest --test-dir build --output-on-failure -j"$jobs"

BUILD_DIR=build-asan tools/setup.sh -DGRILLVANE_SANITIZE=address,undefined
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The browser build, played in Chromium through the page's own input and checked against the
# headless runner built above.
tools/setup_web.sh --test
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/browser_test.js build-web/site build/app/grillvane build-web/test-output

# ThreadSanitizer cannot share a build with AddressSanitizer; only the threaded tests need it.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRILLVANE_SANITIZE=thread >/dev/null
cmake --build build-tsan --target grillvane_thread_tests -j"$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/tests/grillvane_thread_tests
