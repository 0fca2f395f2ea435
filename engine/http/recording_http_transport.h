#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/http/http_request.h"
#include "engine/http/http_transport.h"

namespace eng {

// What reached the transport, with the time-outs that were in force for it.
struct RecordedHttpRequest {
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::string body;  // the raw bytes, binary-safe
    int tag = 0;
    int connectTimeout = 0;
    int readTimeout = 0;
    std::vector<std::string> headers;
};

// One scripted answer: an HTTP code and body, or a transfer failure.
struct ScriptedHttpReply {
    bool failed = false;
    long code = 0;
    std::string body;
    std::string error;

    static ScriptedHttpReply answer(long code, std::string body);
    static ScriptedHttpReply failure(std::string error = "scripted failure");
};

// A network for tests of code that sends requests: it records every request
// and answers from the queued replies first, in order, then from the
// responder. With neither, a request fails with "no scripted reply". Safe to
// script and inspect from the main thread while the worker performs.
class RecordingHttpTransport : public HttpTransport {
public:
    using Responder = std::function<ScriptedHttpReply(const RecordedHttpRequest&)>;

    void perform(const HttpRequest& request, int connectTimeout, int readTimeout,
                 HttpResponse* response) override;

    void pushReply(long code, std::string body);
    void pushFailure(std::string error = "scripted failure");
    void setResponder(Responder responder);

    // Copies, in the order the requests were performed.
    std::vector<RecordedHttpRequest> requests() const;
    size_t requestCount() const;
    // Forgets the recorded requests; the script stays.
    void clearRequests();

private:
    mutable std::mutex _mutex;
    std::vector<RecordedHttpRequest> _requests;
    std::deque<ScriptedHttpReply> _replies;
    Responder _responder;
};

}  // namespace eng
