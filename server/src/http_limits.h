// How much of the HTTP server one client may take: the workers there are, how
// long a request may take to arrive, and how many connections one address may
// hold at once.
#pragma once

#include <cstddef>

namespace farmsrv {

struct HttpLimits {
    // Each connection holds one worker for as long as it is open.
    size_t workers = 64;
    // A request's headers, and then the whole request with its body, must
    // have arrived within these times of its first byte being awaited; the
    // connection is closed otherwise. The game posts a few KB, which even a
    // poor phone link sends in well under the body's time, and the client
    // gives up after 20 s.
    int headerDeadlineMs = 5000;
    int requestDeadlineMs = 10000;
    // Connections one client address may hold at once; more are closed as
    // soon as a worker takes them, so a flood from one address keeps at most
    // this many workers and the rest serve everyone else. The game opens one
    // connection per request and closes it, so this is the number of its
    // requests in flight.
    int connectionsPerAddress = 16;
};

}  // namespace farmsrv
