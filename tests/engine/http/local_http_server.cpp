/*
 * Serves canned HTTP replies on a loopback socket from one background thread. The constructor
 * binds and listens before the thread starts, so url() works at once and early connections wait in
 * the backlog. The thread runs serve(), which accepts connections one after another and gives each
 * to handle(); that reads one request, records it under the mutex, wakes waiters and then acts
 * according to the mode. The stop flag and a deadline fixed at construction end the loops.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace httptest {

namespace {

using Clock = std::chrono::steady_clock;

// Returns a bound socket that is not yet listening; the caller owns the descriptor. Failure
// throws, after closing the socket if there is one.
int bindLoopback(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// Waits up to 50 ms so every loop can notice the stop flag and the deadline.
bool readable(int fd) {
    // A hang-up also makes poll return a positive count, so the accept or recv that follows gets
    // to see it. A time-out or an error gives false and the caller's loop goes round again.
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 50) > 0;
}

const char* reason(int code) {
    switch (code) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(int code, std::string body, int connections)
    : LocalHttpServer(code, std::move(body), connections, Mode::ANSWER) {}

std::unique_ptr<LocalHttpServer> LocalHttpServer::silent() {
    // The constructor taking a mode is private, so std::make_unique could not call it.
    return std::unique_ptr<LocalHttpServer>(new LocalHttpServer(0, "", 1, Mode::SILENT));
}

std::unique_ptr<LocalHttpServer> LocalHttpServer::endless() {
    return std::unique_ptr<LocalHttpServer>(new LocalHttpServer(200, "", 1, Mode::ENDLESS));
}

LocalHttpServer::LocalHttpServer(int code, std::string body, int connections, Mode mode)
    : _code(code),
      _body(std::move(body)),
      _connections(connections),
      _mode(mode),
      _deadline(Clock::now() + std::chrono::seconds(10)) {
    _listener = bindLoopback(&_port);
    ::listen(_listener, 8);
    // Started last, because serve() uses the listener without a lock.
    _thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The order matters: the flag lets the thread leave its loops, the join waits for that, and
    // only then may the listener it polls be closed.
    _stop = true;
    _thread.join();
    ::close(_listener);
}

std::string LocalHttpServer::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(_port) + pathAndQuery;
}

std::vector<ReceivedRequest> LocalHttpServer::received() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _received;
}

bool LocalHttpServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(_mutex);
    // The predicate is tested before any waiting, so a zero time-out is a plain check. The mutex
    // is released during the wait, which lets handle() record a request.
    return _arrived.wait_for(lock, timeout, [&] { return _received.size() >= count; });
}

void LocalHttpServer::serve() {
    int served = 0;
    while (served < _connections && !_stop && Clock::now() < _deadline) {
        if (!readable(_listener)) continue;
        int connection = ::accept(_listener, nullptr, nullptr);
        if (connection < 0) continue;
        handle(connection);
        ::close(connection);
        // A connection counts even if it closed before sending a whole request.
        ++served;
    }
}

void LocalHttpServer::handle(int connection) {
    std::string data;
    size_t headerEnd = std::string::npos;
    size_t bodyLength = 0;
    char chunk[4096];
    while (!_stop && Clock::now() < _deadline) {
        // The 4 is the blank-line separator: with the header end at 100 and a Content-Length of 8,
        // the request is whole at 112 bytes. Without that header the body length stays 0.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + bodyLength) break;
        if (!readable(connection)) continue;
        ssize_t got = ::recv(connection, chunk, sizeof(chunk), 0);
        if (got <= 0) return;
        data.append(chunk, static_cast<size_t>(got));
        if (headerEnd == std::string::npos) {
            // Searches all the data so far, not just the new chunk, because the separator may be
            // split between two reads.
            headerEnd = data.find("\r\n\r\n");
            size_t field = data.find("Content-Length: ");
            if (headerEnd != std::string::npos && field != std::string::npos && field < headerEnd) {
                // 16 is the length of "Content-Length: "; strtoul stops at the carriage return
                // after the digits.
                bodyLength = std::strtoul(data.c_str() + field + 16, nullptr, 10);
            }
        }
    }
    if (headerEnd == std::string::npos) return;

    ReceivedRequest request;
    size_t lineEnd = data.find("\r\n");
    request.requestLine = data.substr(0, lineEnd);
    // For "GET / HTTP/1.1", CRLF, "Host: x" and the blank line, lineEnd is 14 and headerEnd 23, so
    // this takes 7 characters from 16: "Host: x".
    request.headers = data.substr(lineEnd + 2, headerEnd - lineEnd - 2);
    request.body = data.substr(headerEnd + 4, bodyLength);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _received.push_back(std::move(request));
    }
    // The request is recorded before any reply goes out, so a client that has its answer will find
    // it in received().
    _arrived.notify_all();

    if (_mode == Mode::ENDLESS) {
        const std::string head =
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        ::send(connection, head.data(), head.size(), MSG_NOSIGNAL);
        // The chunk size line is hexadecimal: 10000 is 65536, the same as the 0x10000 bytes that
        // follow.
        const std::string piece = "10000\r\n" + std::string(0x10000, '[') + "\r\n";
        while (!_stop && Clock::now() < _deadline) {
            // MSG_NOSIGNAL turns a client that hung up into an error return; otherwise SIGPIPE
            // would end the test process.
            if (::send(connection, piece.data(), piece.size(), MSG_NOSIGNAL) < 0) return;
        }
        return;
    }
    if (_mode == Mode::SILENT) {
        // Hold the connection open until the client gives up or the server stops.
        while (!_stop && Clock::now() < _deadline) {
            if (readable(connection) && ::recv(connection, chunk, sizeof(chunk), 0) <= 0) return;
        }
        return;
    }
    std::string reply = "HTTP/1.1 " + std::to_string(_code) + " " + reason(_code) +
                        "\r\nContent-Length: " + std::to_string(_body.size()) +
                        "\r\nConnection: close\r\n\r\n" + _body;
    ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
}

int closedLoopbackPort() {
    int port = 0;
    ::close(bindLoopback(&port));
    return port;
}

}  // namespace httptest
