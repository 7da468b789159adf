# Sourced by the long runs (tools/soak.sh, tools/kill_soak.sh): builds the test program with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan and sets the sanitizers up as
# tools/test.sh does. Leaves the program's path in $sanitizer_tests.
build=build-asan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRILLVANE_SANITIZE=address,undefined >/dev/null
cmake --build "$build" -j"${SOAK_BUILD_JOBS:-2}" --target grillvane_tests
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [[ -z "${LSAN_OPTIONS:-}" && -f tools/lsan.supp ]]; then
  export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
fi
sanitizer_tests=$build/tests/grillvane_tests
