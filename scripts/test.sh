#!/usr/bin/env bash
# Installs what is missing, builds everything, runs the whole test suite, then
# the fuzz targets ($FARM_FUZZ_SECONDS each, 60 by default; 0 skips them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build_dir="${FARM_BUILD_DIR:-$root/build}"
(cd "$build_dir" && ctest --output-on-failure -j "$(nproc)" --timeout 300)
"$root/scripts/window-tests.sh"
if [ "${FARM_FUZZ_SECONDS:-60}" != "0" ]; then
    "$root/scripts/fuzz.sh"
fi
