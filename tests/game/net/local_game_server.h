#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nettest {

// One request as the server saw it.
struct ServerRequest {
    std::string method;
    std::string path;
    // The query as sent, and its values percent-decoded. A form-encoded body
    // is not read into params: the game's bodies are taken verbatim.
    std::string query;
    std::multimap<std::string, std::string> params;
    std::string body;
    std::multimap<std::string, std::string> headers;

    std::string param(const std::string& key) const;
};

struct ServerReply {
    int code = 200;
    std::string body;
    // Read the request and never answer (until the server stops).
    bool silent = false;

    static ServerReply answer(int code, std::string body) { return {code, std::move(body), false}; }
    static ServerReply silence() { return {0, "", true}; }
};

// An HTTP server on 127.0.0.1 with a port the system picks, answering each
// request through the handler (index counts requests from 0). Requests are
// handled one at a time, as the client sends them. It stops when destroyed.
class LocalGameServer {
public:
    using Handler = std::function<ServerReply(const ServerRequest& request, size_t index)>;

    explicit LocalGameServer(Handler handler);
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    // "http://127.0.0.1:<port>/", the form serverDomain takes.
    std::string baseUrl() const;
    std::vector<ServerRequest> received() const;
    size_t requestCount() const;
    // True once count requests have arrived; false when the time ran out.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// The envelope of an action post's "d=" body.
struct PostedBatch {
    bool valid = false;
    std::string userId;
    std::string worldId;
    std::string uid;
    std::string type;
    // Each action's "type", and its parameters as compact JSON text.
    std::vector<std::string> actionTypes;
    std::vector<std::string> actionParameters;
};
PostedBatch parsePostedBatch(const std::string& body);

// {"state":{"code":0},"data":[{"action":type,"code":code}, ...]} with one
// entry per action of the batch.
std::string answerAllActions(const PostedBatch& batch, int code = 0);

}  // namespace nettest
