// The action post: account registration and action batches.
#pragma once

#include <string>

namespace farmsrv {

struct ServerCore;

struct HttpReply {
    int status = 200;
    std::string body;
};

// A JSON error body {"state": {"code", "timestamp", "message"}, "data": null}.
HttpReply errorReply(ServerCore& core, int status, const std::string& message);

// `query` is the raw query text after "?", `body` the raw request body.
HttpReply handleActionPost(ServerCore& core, const std::string& query, const std::string& body,
                           const std::string& deviceKey);

}  // namespace farmsrv
