#!/usr/bin/env bash
# Installs what is missing, builds everything, runs the whole test suite, the
# benchmark gates (short runs), the tests again under the sanitizers, then
# the fuzz targets ($FARM_FUZZ_SECONDS each, 60 by default; 0 skips them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
python3 "$root/tools/class_index.py" --check
build_dir="${FARM_BUILD_DIR:-$root/build}"
(cd "$build_dir" && ctest --output-on-failure -j "$(nproc)" --timeout 300)
"$root/scripts/window-tests.sh"
FARM_BUILD_DIR="$build_dir" "$root/scripts/bench.sh" --short
"$root/scripts/sanitize.sh"
if [ "${FARM_FUZZ_SECONDS:-60}" != "0" ]; then
    "$root/scripts/fuzz.sh"
fi
