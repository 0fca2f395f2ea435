#!/usr/bin/env bash
# Builds the libFuzzer targets in a clang build of their own (build-fuzz/,
# with AddressSanitizer and UndefinedBehaviorSanitizer) and runs each one for
# $FARM_FUZZ_SECONDS seconds (60) over its corpus, tests/fuzz/corpus/<target>/.
# Exits non-zero when a target crashes; the crashing input is kept in
# build-fuzz/fuzz-artifacts/. Inputs found during a run are not added to the
# corpus in the repository.
#
#   scripts/fuzz.sh
#
# Settings (environment):
#   FARM_FUZZ_SECONDS    seconds per target (60)
#   FARM_FUZZ_BUILD_DIR  the build folder (build-fuzz)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FARM_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FARM_FUZZ_SECONDS:-60}"
# Every tests/fuzz/<target>_fuzz.cpp is a target.
mapfile -t targets < <(cd "$root/tests/fuzz" && ls -1 ./*_fuzz.cpp | sed 's|^\./||; s|_fuzz\.cpp$||')
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
# Every finding stops the run; pointer-overflow stays recoverable only so
# that its one suppression (tests/fuzz/ubsan.supp) can apply.
flags="$flags -fno-sanitize-recover=undefined -fsanitize-recover=pointer-overflow"
export UBSAN_OPTIONS="suppressions=$root/tests/fuzz/ubsan.supp:halt_on_error=1:print_stacktrace=1"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DFARM_FUZZ=ON -DFARM_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
scratch="$(mktemp -d -t farm-fuzz-corpus-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

status=0
for target in "${targets[@]}"; do
    echo "fuzz: $target for $seconds s"
    mkdir -p "$scratch/$target" "$root/tests/fuzz/corpus/$target"
    # New inputs go to the first folder, the scratch one; the second is read.
    if ! "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" \
        -artifact_prefix="$artifacts/$target-" -print_final_stats=1 \
        "$scratch/$target" "$root/tests/fuzz/corpus/$target"; then
        echo "fuzz: $target crashed; see $artifacts" >&2
        status=1
    fi
done
exit "$status"
