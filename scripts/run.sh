#!/usr/bin/env bash
# Installs what is missing, builds, and runs the headless login against the
# local development server (started and stopped by scripts/run-login.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$root/scripts/run-login.sh" "$@"
