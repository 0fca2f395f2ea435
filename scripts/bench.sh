#!/usr/bin/env bash
# Runs every benchmark program of the build (build/bench/*/bench_*), one at
# a time, and prints each gate's figure beside its limit and the printed
# figures (absolute times, which gate nothing). Every gate is a ratio
# against a like-for-like floor measured in the same run, so a busy machine
# moves both sides alike. Exits non-zero when any gate is over its limit or
# a program fails.
#
#   scripts/bench.sh          # the full runs
#   scripts/bench.sh --short  # short runs of the benchmarks without a gate
#
# The gates time fixed repetitions whatever the mode; --short only shortens
# the plain benchmarks, which no limit reads.
#
# Settings (environment):
#   FARM_BUILD_DIR  the build folder (build)
set -euo pipefail

# The GL benchmark draws into a window: without a display, run everything
# under a virtual one with Mesa's software renderer and no sound device.
if [ -z "${DISPLAY:-}" ] && [ -z "${FARM_BENCH_UNDER_XVFB:-}" ] && command -v xvfb-run >/dev/null; then
    export FARM_BENCH_UNDER_XVFB=1 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FARM_BUILD_DIR:-$root/build}"
flags=()
if [ "${1:-}" = "--short" ]; then
    flags+=(--benchmark_min_time=0.05)
fi

mapfile -t programs < <(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort)
if [ ${#programs[@]} -eq 0 ]; then
    echo "bench: no benchmark programs under $build/bench" >&2
    exit 1
fi

status=0
summary=()
for program in "${programs[@]}"; do
    name="$(basename "$program")"
    echo "bench: $name"
    output="$(mktemp)"
    if "$program" "${flags[@]}" | tee "$output"; then
        result="ok"
    else
        result="FAILED"
        status=1
    fi
    # A gate prints "<what>: <figure> (limit <limit>)", a figure
    # "<what>: <figure> <unit> (printed)".
    while IFS= read -r line; do summary+=("$name: $line"); done < <(grep -E '\((limit [0-9.]+|printed\))' "$output" || true)
    [ "$result" = "ok" ] || summary+=("$name: FAILED")
    rm -f "$output"
done

echo
echo "bench: gates and figures"
for line in "${summary[@]}"; do echo "  $line"; done
exit "$status"
