#!/usr/bin/env bash
# The headless login tool against the development server: see run-client.sh.
exec "$(dirname "$0")/run-client.sh" farm_login "$@"
