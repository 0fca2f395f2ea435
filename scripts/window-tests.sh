#!/usr/bin/env bash
# Runs the tests that draw into a real window (CTest label "window") under a
# virtual X display, with Mesa's software renderer and no sound device.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${FARM_BUILD_DIR:-$root/build}"
cd "$build_dir"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    ctest --output-on-failure -j "$(nproc)" --timeout 300 -L window
