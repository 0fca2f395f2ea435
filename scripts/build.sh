#!/usr/bin/env bash
# Configures and builds the project into build/ (or $FARM_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${FARM_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARM_WERROR=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
