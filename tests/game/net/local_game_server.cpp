/*
 * Runs a small HTTP server on a free local port in a thread of its own, records the requests and
 * answers them with what the test's handler returns. Impl::handle() takes requests one at a time:
 * it stores the request, wakes waitForRequests(), then asks the handler for a reply. The request
 * list and the stopping flag are shared with the test's thread under one mutex. The functions at
 * the end take a posted action batch apart and build an answer to it.
 */
#include "tests/game/net/local_game_server.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace nettest {

namespace {
// A silent request is let go at the latest after this, so a forgotten
// server never holds a test run.
constexpr auto kLongestSilence = std::chrono::seconds(15);
}  // namespace

std::string ServerRequest::param(const std::string& key) const {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

struct LocalGameServer::Impl {
    Handler handler;
    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Guards received and stopping. It is separate from handling, which is held until the answer
    // is ready, so a test can read the list while a request is still being answered.
    mutable std::mutex mutex;
    std::condition_variable released;
    mutable std::condition_variable arrived;
    bool stopping = false;
    // One request at a time, like the game's client sends them, so the
    // handler sees a strict order.
    std::mutex handling;
    std::vector<ServerRequest> received;

    void handle(const httplib::Request& in, httplib::Response& out) {
        std::lock_guard<std::mutex> one(handling);
        ServerRequest request;
        request.method = in.method;
        request.path = in.path;
        // The query is cut from the raw target, so it keeps the text as sent while params gets
        // decoded pairs: "/a?u=x%20y" gives the query "u=x%20y" and the parameter u as "x y".
        const size_t question = in.target.find('?');
        if (question != std::string::npos) {
            request.query = in.target.substr(question + 1);
            httplib::detail::parse_query_text(request.query, request.params);
        }
        request.body = in.body;
        request.headers.insert(in.headers.begin(), in.headers.end());
        size_t index;
        {
            // The lock ends with this block, before the handler runs; a handler that called
            // received() would otherwise lock the same mutex twice. The index counts from 0.
            std::lock_guard<std::mutex> lock(mutex);
            index = received.size();
            received.push_back(request);
        }
        arrived.notify_all();
        ServerReply reply = handler(request, index);
        if (reply.silent) {
            // Holding the answer back lets the client run into its own time-out. The wait gives up
            // the mutex but not handling, so later requests queue behind a silent one.
            std::unique_lock<std::mutex> lock(mutex);
            released.wait_for(lock, kLongestSilence, [this] { return stopping; });
            out.status = 503;
            return;
        }
        out.status = reply.code;
        out.set_content(reply.body, "application/json");
    }
};

LocalGameServer::LocalGameServer(Handler handler) : _impl(new Impl) {
    _impl->handler = std::move(handler);
    // One request per connection leaves no idle connection open for the shutdown to wait on.
    _impl->server.set_keep_alive_max_count(1);
    auto route = [this](const httplib::Request& in, httplib::Response& out) {
        _impl->handle(in, out);
    };
    _impl->server.Get(".*", route);
    _impl->server.Post(".*", route);
    // Binding happens before the thread starts, so baseUrl() knows the port once the constructor
    // returns. A failed bind gives a negative port, which skips the wait below.
    _impl->port = _impl->server.bind_to_any_port("127.0.0.1");
    _impl->thread = std::thread([this] { _impl->server.listen_after_bind(); });
    // A stop() before the listener runs is lost and the join would wait forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (_impl->port > 0 && !_impl->server.is_running() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LocalGameServer::~LocalGameServer() {
    {
        // The flag is set under the mutex so that a silent request cannot miss the wake-up between
        // checking it and going to sleep. Releasing must come before the join, which could
        // otherwise last up to the 15 seconds of kLongestSilence.
        std::lock_guard<std::mutex> lock(_impl->mutex);
        _impl->stopping = true;
    }
    _impl->released.notify_all();
    _impl->server.stop();
    _impl->thread.join();
}

std::string LocalGameServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_impl->port) + "/";
}

std::vector<ServerRequest> LocalGameServer::received() const {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    // The copy is made under the lock, as the server may append while the caller reads.
    return _impl->received;
}

size_t LocalGameServer::requestCount() const {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    return _impl->received.size();
}

// The count is the total since the server started, and a request counts once recorded, possibly
// before its answer is sent.
bool LocalGameServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(_impl->mutex);
    return _impl->arrived.wait_for(lock, timeout, [&] { return _impl->received.size() >= count; });
}

namespace {

std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string text(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

}  // namespace

// The text after "d=" is parsed as it stands, without URL decoding. Only the last step sets valid,
// and a bad action can leave the ids and earlier actions filled in, so check valid before the
// other fields.
PostedBatch parsePostedBatch(const std::string& body) {
    PostedBatch batch;
    if (body.compare(0, 2, "d=") != 0) return batch;
    rapidjson::Document document;
    document.Parse(body.c_str() + 2, body.size() - 2);
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("data")) {
        return batch;
    }
    const rapidjson::Value& data = document["data"];
    if (!data.IsObject() || !data.HasMember("actions") || !data["actions"].IsArray()) return batch;
    batch.userId = text(data, "user_id");
    batch.worldId = text(data, "world_id");
    batch.uid = text(data, "uid");
    batch.type = text(data, "type");
    for (const auto& action : data["actions"].GetArray()) {
        if (!action.IsObject() || !action.HasMember("parameters")) return batch;
        batch.actionTypes.push_back(text(action, "type"));
        batch.actionParameters.push_back(compact(action["parameters"]));
    }
    batch.valid = true;
    return batch;
}

// Each action gets the same code, in batch order, while the state code stays 0: a non-zero code
// fails the actions, not the request. An empty batch gives an empty data array.
std::string answerAllActions(const PostedBatch& batch, int code) {
    std::string answer = R"({"state":{"code":0},"data":[)";
    for (size_t i = 0; i < batch.actionTypes.size(); ++i) {
        if (i > 0) answer += ",";
        answer +=
            R"({"action":")" + batch.actionTypes[i] + R"(","code":)" + std::to_string(code) + "}";
    }
    return answer + "]}";
}

}  // namespace nettest
