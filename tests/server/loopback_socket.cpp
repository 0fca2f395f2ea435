/*
 * Opens plain TCP connections to a local port, writes text to them and waits for the other end to
 * close, with no HTTP library in between. The descriptor from connectLoopback is what the other
 * two functions take; neither closes it, so the caller must.
 */
#include "tests/server/loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace servertest {

int connectLoopback(int port, const std::string& fromAddress) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in from{};
    from.sin_family = AF_INET;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding comes before connecting, since connect would otherwise pick the source address. The
    // source port stays 0, so the system chooses a free one.
    if (::inet_pton(AF_INET, fromAddress.c_str(), &from.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would end
        // the test process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool waitUntilClosed(int fd, int waitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    char buffer[4096];
    for (;;) {
        // At least one look, so that a connection closed already is seen as closed.
        const auto left = std::max<long long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                  end - std::chrono::steady_clock::now())
                                                  .count(),
                                              1000);
        // The floor of 1000 microseconds also matters here, as a zero timeout would make recv
        // block without limit.
        timeval wait{static_cast<time_t>(left / 1000000), static_cast<suseconds_t>(left % 1000000)};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno == ECONNRESET)) {
            return true;
        }
        if ((n < 0 && errno != EINTR) || std::chrono::steady_clock::now() >= end) {
            return false;
        }
    }
}

}  // namespace servertest
