// farm_server: the local development game server.
#include "server/src/game_server.h"
#include "server/src/server_options.h"

#include <cstdio>

// Runs one of three jobs, chosen by the options. Options that don't parse print the reason and the
// usage text to stderr and give exit code 2; otherwise the job's own result becomes the exit code.
int main(int argc, char** argv) {
    farmsrv::ServerOptions options;
    std::string error;
    if (!farmsrv::parseOptions(argc, argv, options, &error)) {
        std::fprintf(stderr, "farm_server: %s\n%s", error.c_str(), farmsrv::usageText().c_str());
        return 2;
    }
    switch (options.mode) {
        case farmsrv::ServerOptions::Mode::ExportDemo:
            return farmsrv::runExportDemo(options);
        case farmsrv::ServerOptions::Mode::BrokerConfig:
            return farmsrv::runBrokerConfig(options);
        case farmsrv::ServerOptions::Mode::Serve:
            break;
    }
    return farmsrv::runServer(options);
}
