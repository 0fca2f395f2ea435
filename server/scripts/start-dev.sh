#!/usr/bin/env bash
# Starts the development game server with a broker of its own, for a desktop
# run. Both listen on 127.0.0.1 only; Ctrl-C stops both.
#
#   server/scripts/start-dev.sh
#
# Settings (environment):
#   FARM_HTTP_PORT   HTTP port (8080)
#   FARM_MQTT_PORT   broker port (1883, the client's compiled-in port)
#   FARM_SERVER_DB   the SQLite file, kept between runs
#                    (${XDG_DATA_HOME:-~/.local/share}/farm-server/farm.db)
#   FARM_BUILD_DIR   the build folder holding server/farm_server (build)
set -euo pipefail

repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="${FARM_BUILD_DIR:-$repo/build}"
server_bin="$build/server/farm_server"
http_port="${FARM_HTTP_PORT:-8080}"
mqtt_port="${FARM_MQTT_PORT:-1883}"
state_dir="${XDG_DATA_HOME:-$HOME/.local/share}/farm-server"
db="${FARM_SERVER_DB:-$state_dir/farm.db}"
mosquitto_bin="$(command -v mosquitto || echo /usr/sbin/mosquitto)"

if [ ! -x "$server_bin" ]; then
    echo "start-dev: $server_bin is missing; build it first:" >&2
    echo "  cmake --build $build --target farm_server" >&2
    exit 1
fi
if [ ! -x "$mosquitto_bin" ]; then
    echo "start-dev: the mosquitto broker is not installed (apt-get install mosquitto)" >&2
    exit 1
fi
mkdir -p "$(dirname "$db")"

# The broker's configuration lives in a private folder of this run only.
run_dir="$(mktemp -d -t farm-dev-XXXXXX)"
responder_password="$(head -c 24 /dev/urandom | base64 | tr -d '/+=')"
broker_pid=""
server_pid=""

stop_all() {
    trap - EXIT INT TERM
    if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
    if [ -n "$broker_pid" ]; then kill "$broker_pid" 2>/dev/null || true; wait "$broker_pid" 2>/dev/null || true; fi
    rm -rf "$run_dir"
}
trap stop_all EXIT INT TERM

"$server_bin" broker-config --out "$run_dir" --broker-port "$mqtt_port" \
    --mqtt-user farm_server --mqtt-password "$responder_password" --db "$db" >/dev/null

"$mosquitto_bin" -c "$run_dir/mosquitto.conf" 2>"$run_dir/broker.log" &
broker_pid=$!
for _ in $(seq 50); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$mqtt_port") 2>/dev/null; then break; fi
    if ! kill -0 "$broker_pid" 2>/dev/null; then
        echo "start-dev: the broker did not start:" >&2
        cat "$run_dir/broker.log" >&2
        exit 1
    fi
    sleep 0.1
done

"$server_bin" --http-host 127.0.0.1 --http-port "$http_port" --db "$db" --data "$repo/server/data" \
    --broker-host 127.0.0.1 --broker-port "$mqtt_port" \
    --mqtt-user farm_server --mqtt-password "$responder_password" \
    --broker-passwd-file "$run_dir/passwd" --broker-pid "$broker_pid" &
server_pid=$!

echo "start-dev: client settings: serverDomain=http://127.0.0.1:$http_port/ mqttDomain=127.0.0.1 mqttPort=$mqtt_port"
echo "start-dev: database $db; Ctrl-C stops the server and the broker"
wait "$server_pid"
