/*
 * Replaces the network with a script: perform() records the request, picks a reply and copies it
 * into the response. One mutex guards the record, the reply queue and the responder, so the
 * scripting and inspecting methods can be called while another thread performs.
 */
#include "engine/http/recording_http_transport.h"

#include <utility>

#include "engine/http/http_response.h"

namespace eng {

ScriptedHttpReply ScriptedHttpReply::answer(long code, std::string body) {
    ScriptedHttpReply reply;
    reply.code = code;
    reply.body = std::move(body);
    return reply;
}

ScriptedHttpReply ScriptedHttpReply::failure(std::string error) {
    ScriptedHttpReply reply;
    reply.failed = true;
    reply.error = std::move(error);
    return reply;
}

void RecordingHttpTransport::perform(const HttpRequest& request, int connectTimeout,
                                     int readTimeout, HttpResponse* response) {
    RecordedHttpRequest record;
    record.type = request.getRequestType();
    record.url = request.getUrl();
    // Copied by range, so zero bytes in the body are kept.
    record.body.assign(request.getRequestData().begin(), request.getRequestData().end());
    record.tag = request.getTag();
    record.connectTimeout = connectTimeout;
    record.readTimeout = readTimeout;
    record.headers = request.getHeaders();

    // This reply stands when the queue is empty and no responder is set.
    ScriptedHttpReply reply = ScriptedHttpReply::failure("no scripted reply");
    Responder responder;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Recorded before a reply is chosen, so requests that fail are listed too, and a responder
        // that calls requestCount() finds its own request counted.
        _requests.push_back(record);
        if (!_replies.empty()) {
            // Queued replies win over the responder: with one pushed reply and a responder set,
            // the first request takes the pushed reply and the second goes to the responder.
            reply = std::move(_replies.front());
            _replies.pop_front();
        } else {
            // Copied under the lock, so setResponder() can replace the original while this copy
            // runs.
            responder = _responder;
        }
    }
    // Called unlocked, so a responder may script further replies.
    if (responder) reply = responder(record);

    // A responder can return a failure as well, so both sources pass through this same check.
    if (reply.failed) {
        response->setSucceed(false);
        response->setResponseCode(0);
        response->setErrorBuffer(reply.error);
        return;
    }
    response->setSucceed(true);
    response->setResponseCode(reply.code);
    response->setResponseData(std::vector<char>(reply.body.begin(), reply.body.end()));
}

void RecordingHttpTransport::pushReply(long code, std::string body) {
    std::lock_guard<std::mutex> lock(_mutex);
    _replies.push_back(ScriptedHttpReply::answer(code, std::move(body)));
}

void RecordingHttpTransport::pushFailure(std::string error) {
    std::lock_guard<std::mutex> lock(_mutex);
    _replies.push_back(ScriptedHttpReply::failure(std::move(error)));
}

void RecordingHttpTransport::setResponder(Responder responder) {
    std::lock_guard<std::mutex> lock(_mutex);
    _responder = std::move(responder);
}

// Returns a copy, so the caller can walk it while the worker keeps adding records.
std::vector<RecordedHttpRequest> RecordingHttpTransport::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

size_t RecordingHttpTransport::requestCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests.size();
}

void RecordingHttpTransport::clearRequests() {
    std::lock_guard<std::mutex> lock(_mutex);
    _requests.clear();
}

}  // namespace eng
