/*
 * Fills a ServerOptions from the command line. An optional subcommand comes first, then options,
 * which are read as pairs of name and value except for one bare flag. Text values are stored as
 * given, while numbers go through helpers that check their range before they touch the field. An
 * option that is absent leaves the struct's default, and a repeated one overwrites the earlier
 * value. Reading stops at the first problem with a message in `error`, and by then `out` may
 * already hold the options before it.
 */
#include "server/src/server_options.h"

#include "server/src/json_util.h"

#include <cstring>

namespace farmsrv {
namespace {

// Accepts 0 as well as 1 to 65535, the largest TCP port, and leaves `out` unchanged on failure.
// Both port options share this check, so 0 passes for the broker port too.
bool readPort(const std::string& text, int& out) {
    std::optional<int64_t> v = parseDecimal(text);
    if (!v || *v < 0 || *v > 65535) {
        return false;
    }
    out = static_cast<int>(*v);
    return true;
}

// A whole number within [least, most].
template <typename Number>
bool readCount(const std::string& text, int64_t least, int64_t most, Number& out) {
    // The bounds are compared in 64 bits before the value is narrowed, so `most` has to fit in
    // `Number` or the cast below could change an accepted value.
    std::optional<int64_t> v = parseDecimal(text);
    if (!v || *v < least || *v > most) {
        return false;
    }
    out = static_cast<Number>(*v);
    return true;
}

}  // namespace

// The defaults in parentheses are typed by hand. They have to be changed together with the initial
// values in ServerOptions and the limit structs it holds.
std::string usageText() {
    return "usage: farm_server [serve] [options]\n"
           "       farm_server export-demo --data DIR --out DIR\n"
           "       farm_server broker-config --out DIR --broker-port PORT --mqtt-user USER\n"
           "                                 --mqtt-password PASSWORD [--db FILE]\n"
           "options:\n"
           "  --http-host HOST        address to listen on (127.0.0.1)\n"
           "  --http-port PORT        port to listen on, 0 picks a free one (8080)\n"
           "  --db FILE               the SQLite file (farm.db)\n"
           "  --data DIR              the data set folder (server/data)\n"
           "  --broker-host HOST      the MQTT broker (127.0.0.1)\n"
           "  --broker-port PORT      its port (1883)\n"
           "  --mqtt-user USER        the responder's broker login (farm_server)\n"
           "  --mqtt-password PASS    its password\n"
           "  --broker-passwd-file F  the broker's password file to keep in step\n"
           "  --broker-pid PID        the broker to signal after rewriting that file\n"
           "  --no-mqtt               run the HTTP side alone\n"
           "  --http-workers N        connections served at once (64)\n"
           "  --header-deadline-ms T  a request's headers must arrive within T ms (5000)\n"
           "  --request-deadline-ms T and the whole request with its body within T ms (10000)\n"
           "  --connections-per-address N\n"
           "                          connections one client address may hold (16)\n"
           "  --commands-per-minute N MQTT commands a player may send a minute (120)\n"
           "  --command-burst N       and at once after a pause (60)\n";
}

bool parseOptions(int argc, char** argv, ServerOptions& out, std::string* error) {
    int i = 1;
    // Only a first argument without a leading dash is taken as a subcommand. An empty one also
    // enters here, because its first character is the terminator, and is refused as unknown.
    if (argc > 1 && argv[1][0] != '-') {
        const std::string mode = argv[1];
        if (mode == "serve") {
            out.mode = ServerOptions::Mode::Serve;
        } else if (mode == "export-demo") {
            out.mode = ServerOptions::Mode::ExportDemo;
        } else if (mode == "broker-config") {
            out.mode = ServerOptions::Mode::BrokerConfig;
        } else {
            *error = "unknown subcommand " + mode;
            return false;
        }
        // Skips the subcommand. For "farm_server --db x.db" the index stays 1 and the mode stays
        // Serve.
        i = 2;
    }
    for (; i < argc; ++i) {
        const std::string name = argv[i];
        // The one option without a value. It has to be handled before the check for a following
        // argument, or it would be refused when it stands last.
        if (name == "--no-mqtt") {
            out.noMqtt = true;
            continue;
        }
        // Runs before the name is looked up, so an unknown option in last place is reported as
        // needing a value, not as unknown.
        if (i + 1 >= argc) {
            *error = name + " needs a value";
            return false;
        }
        // The next argument is consumed whatever it looks like, so a password may begin with a
        // dash.
        const std::string value = argv[++i];
        bool ok = true;
        if (name == "--http-host") {
            out.httpHost = value;
        } else if (name == "--http-port") {
            ok = readPort(value, out.httpPort);
        } else if (name == "--db") {
            out.dbPath = value;
        } else if (name == "--data") {
            out.dataDir = value;
        } else if (name == "--broker-host") {
            out.brokerHost = value;
        } else if (name == "--broker-port") {
            ok = readPort(value, out.brokerPort);
        } else if (name == "--mqtt-user") {
            out.mqttUser = value;
        } else if (name == "--mqtt-password") {
            out.mqttPassword = value;
        } else if (name == "--broker-passwd-file") {
            out.brokerPasswordFile = value;
        } else if (name == "--broker-pid") {
            std::optional<int64_t> pid = parseDecimal(value);
            // Zero is the struct's default for no process given, and kill() treats zero and
            // negative numbers as process groups, so neither is accepted as a pid.
            ok = pid && *pid > 0;
            out.brokerPid = ok ? static_cast<pid_t>(*pid) : 0;
        } else if (name == "--http-workers") {
            ok = readCount(value, 1, 4096, out.http.workers);
        } else if (name == "--header-deadline-ms") {
            // 600000 ms is ten minutes. The lower bound of 1 rules out a deadline of zero.
            ok = readCount(value, 1, 600000, out.http.headerDeadlineMs);
        } else if (name == "--request-deadline-ms") {
            ok = readCount(value, 1, 600000, out.http.requestDeadlineMs);
        } else if (name == "--connections-per-address") {
            ok = readCount(value, 1, 1 << 20, out.http.connectionsPerAddress);
        } else if (name == "--commands-per-minute") {
            ok = readCount(value, 1, 1 << 20, out.commands.perMinute);
        } else if (name == "--command-burst") {
            ok = readCount(value, 1, 1 << 20, out.commands.burst);
        } else if (name == "--out") {
            out.outDir = value;
        } else {
            *error = "unknown option " + name;
            return false;
        }
        // One exit for every value that failed its check. The text options leave `ok` true, so
        // they cannot end up here.
        if (!ok) {
            *error = "bad value for " + name + ": " + value;
            return false;
        }
    }
    return true;
}

}  // namespace farmsrv
