#!/usr/bin/env bash
# Installs what is missing, builds, and runs the headless demo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build_dir="${FARM_BUILD_DIR:-$root/build}"
exec "$build_dir/desktop/farm_demo" "$@"
