#!/usr/bin/env bash
# Starts the development game server and its broker on free loopback ports,
# runs a client program against them (build/desktop/farm_game, the game, or
# build/desktop/farm_login, the headless login tool), and stops the server
# again by its pid.
#
#   scripts/run-client.sh farm_game|farm_login [the program's options...]
#
# Settings (environment):
#   FARM_BUILD_DIR   the build folder with farm_server and the client (build)
#   FARM_SERVER_DB   the server's SQLite file (start-dev.sh's default, kept
#                    between runs)
#   FARM_LOGIN_DATA  the clients' data folder with the stored account id
#                    (${XDG_DATA_HOME:-~/.local/share}/farm-login)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FARM_BUILD_DIR:-$root/build}"
client="${1:-}"
case "$client" in
    farm_game | farm_login) shift ;;
    *)
        echo "usage: run-client.sh farm_game|farm_login [options...]" >&2
        exit 1
        ;;
esac
client_bin="$build/desktop/$client"
login_data="${FARM_LOGIN_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/farm-login}"

if [ ! -x "$client_bin" ]; then
    echo "run-client: $client_bin is missing; build it first:" >&2
    echo "  cmake --build $build --target ${client/farm_game/farm_game_app} farm_server" >&2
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
    echo "run-client: no free loopback port found" >&2
    return 1
}

mqtt_port="$(free_port)"
server_log="$(mktemp -t farm-run-client-XXXXXX)"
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
        echo "run-client: the development server did not start:" >&2
        cat "$server_log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -z "$listening" ]; then
    echo "run-client: the development server did not report its port:" >&2
    cat "$server_log" >&2
    exit 1
fi
server_url="$(sed -n 's|.*listening on \(http://[^ ]*/\).*|\1|p' <<<"$listening")"
echo "run-client: server $server_url, broker 127.0.0.1:$mqtt_port"

status=0
"$client_bin" --server "$server_url" --broker 127.0.0.1 --broker-port "$mqtt_port" \
    --data-dir "$login_data" "$@" || status=$?
exit "$status"
