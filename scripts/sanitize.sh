#!/usr/bin/env bash
# Builds the tests with sanitizers in build folders of their own and runs
# them:
#   - every unit and integration test with AddressSanitizer and
#     UndefinedBehaviorSanitizer (build-asan/);
#   - the threaded engine tests (HTTP client, texture cache, main-thread
#     queue) with ThreadSanitizer (build-tsan/).
# Any finding fails the test it happens in, and so the script.
#
#   scripts/sanitize.sh
#
# Settings (environment):
#   FARM_ASAN_BUILD_DIR  the ASan/UBSan build folder (build-asan)
#   FARM_TSAN_BUILD_DIR  the TSan build folder (build-tsan)
#   FARM_JOBS            parallel build and test jobs (the processor count)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
asan="${FARM_ASAN_BUILD_DIR:-$root/build-asan}"
tsan="${FARM_TSAN_BUILD_DIR:-$root/build-tsan}"
jobs="${FARM_JOBS:-$(nproc)}"

configure() {
    local dir="$1" flags="$2"
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DFARM_BUILD_BENCH=OFF \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
}

# -O1 keeps the run time of the suite near the normal build's. GCC's
# maybe-uninitialized analysis misfires inside the standard library's regex
# under the sanitizers' instrumentation; the normal build keeps the warning.
common="-O1 -g -fno-omit-frame-pointer -Wno-maybe-uninitialized"

echo "sanitize: AddressSanitizer and UndefinedBehaviorSanitizer"
configure "$asan" "$common -fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake --build "$asan" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
(cd "$asan" && ctest --output-on-failure -j "$jobs" --timeout 600)

echo "sanitize: ThreadSanitizer on the threaded engine tests"
threaded=(engine_http_tests engine_render_tests engine_core_tests)
configure "$tsan" "$common -fsanitize=thread"
cmake --build "$tsan" -j "$jobs" --target "${threaded[@]}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
(cd "$tsan" && ctest --output-on-failure -j "$jobs" --timeout 600 \
    -R "^engine_http_tests\.|^engine_render_tests\..*TextureCache|^engine_core_tests\.MainThreadQueue")
