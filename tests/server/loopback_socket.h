// Raw loopback connections for the tests that play a misbehaving HTTP client.
#pragma once

#include <string>

namespace servertest {

// A connected socket to 127.0.0.1:port from the loopback address given (any
// of 127.0.0.0/8, so that one test can play several client addresses), or -1.
int connectLoopback(int port, const std::string& fromAddress = "127.0.0.1");

// Writes the whole text; false when the connection refuses it.
bool sendAll(int fd, const std::string& text);

// Reads and drops what the server sends until it closes the connection (an
// orderly close or a reset); false when it is still open after `waitMs`.
bool waitUntilClosed(int fd, int waitMs);

}  // namespace servertest
