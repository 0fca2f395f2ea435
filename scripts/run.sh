#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game against the local
# development server and broker (started and stopped by scripts/run-client.sh):
# in a window where a display exists, headless otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$root/scripts/run-client.sh" farm_game "$@"
