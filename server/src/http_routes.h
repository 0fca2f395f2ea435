// The HTTP side: every request of the client, under the path prefix "/brackenly_1".
#pragma once

namespace httplib {
class Server;
}

namespace farmsrv {

struct ServerCore;

// Registers the routes, the JSON error answers and the body size limit.
void installRoutes(httplib::Server& http, ServerCore& core);

}  // namespace farmsrv
