// The three things farm_server does: serve, export the offline demo files,
// and write a broker configuration of the project's own.
#pragma once

namespace farmsrv {

struct ServerOptions;

int runServer(const ServerOptions& options);
int runExportDemo(const ServerOptions& options);
int runBrokerConfig(const ServerOptions& options);

}  // namespace farmsrv
