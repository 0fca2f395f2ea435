#!/usr/bin/env bash
# Starts the development game server and its broker on free loopback ports,
# runs the headless login (build/desktop/farm_login) against them, and stops
# the server again by its pid.
#
#   scripts/run-login.sh [farm_login options...]
#
# Settings (environment):
#   FARM_BUILD_DIR   the build folder with farm_server and farm_login (build)
#   FARM_SERVER_DB   the server's SQLite file (start-dev.sh's default, kept
#                    between runs)
#   FARM_LOGIN_DATA  farm_login's data folder with the stored account id
#                    (${XDG_DATA_HOME:-~/.local/share}/farm-login)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FARM_BUILD_DIR:-$root/build}"
login_bin="$build/desktop/farm_login"
login_data="${FARM_LOGIN_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/farm-login}"

if [ ! -x "$login_bin" ]; then
    echo "run-login: $login_bin is missing; build it first:" >&2
    echo "  cmake --build $build --target farm_login farm_server" >&2
    exit 1
fi

# A loopback port nobody listens on now.
free_port() {
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    echo "run-login: no free loopback port found" >&2
    return 1
}

mqtt_port="$(free_port)"
server_log="$(mktemp -t farm-run-login-XXXXXX)"
dev_pid=""

stop_server() {
    trap - EXIT INT TERM
    if [ -n "$dev_pid" ]; then
        kill "$dev_pid" 2>/dev/null || true
        wait "$dev_pid" 2>/dev/null || true
    fi
    rm -f "$server_log"
}
trap stop_server EXIT INT TERM

# HTTP port 0: the server picks a free one and names it in its first line.
FARM_HTTP_PORT=0 FARM_MQTT_PORT="$mqtt_port" FARM_BUILD_DIR="$build" \
    "$root/server/scripts/start-dev.sh" >"$server_log" 2>&1 &
dev_pid=$!

listening=""
for _ in $(seq 100); do
    listening="$(grep -m1 'farm_server: listening on' "$server_log" || true)"
    if [ -n "$listening" ]; then break; fi
    if ! kill -0 "$dev_pid" 2>/dev/null; then
        echo "run-login: the development server did not start:" >&2
        cat "$server_log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -z "$listening" ]; then
    echo "run-login: the development server did not report its port:" >&2
    cat "$server_log" >&2
    exit 1
fi
server_url="$(sed -n 's|.*listening on \(http://[^ ]*/\).*|\1|p' <<<"$listening")"
echo "run-login: server $server_url, broker 127.0.0.1:$mqtt_port"

status=0
"$login_bin" --server "$server_url" --broker 127.0.0.1 --broker-port "$mqtt_port" \
    --data-dir "$login_data" "$@" || status=$?
exit "$status"
