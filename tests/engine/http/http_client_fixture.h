#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/core/main_thread_queue.h"
#include "engine/http/http_client.h"

namespace httptest {

// What one completion callback saw.
struct Completion {
    eng::HttpClient* client = nullptr;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    int tag = -1;
    std::thread::id thread;
};

// A fresh client per test, and helpers to send a request and to run the
// frame loop's queue until its completions have arrived.
class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::HttpClient::destroyInstance();
        eng::MainThreadQueue::getInstance()->drain();
        eng::AutoreleasePool::getInstance()->drain();
    }

    eng::HttpClient* client() { return eng::HttpClient::getInstance(); }

    eng::HttpRequest* send(const std::string& url, int tag,
                           eng::HttpRequest::Type type = eng::HttpRequest::Type::GET,
                           const std::string& body = "") {
        eng::HttpRequest* request = eng::HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        request->setRequestType(type);
        request->setRequestData(body.data(), body.size());
        request->setResponseCallback([this](eng::HttpClient* from, eng::HttpResponse* response) {
            Completion seen;
            seen.client = from;
            seen.succeed = response->isSucceed();
            seen.code = response->getResponseCode();
            seen.body = response->getResponseDataString();
            seen.error = response->getErrorBuffer();
            seen.tag = response->getTag();
            seen.thread = std::this_thread::get_id();
            completions.push_back(seen);
        });
        client()->send(request);
        return request;
    }

    // Drains the main-thread queue, as the frame loop would, until `count`
    // completions have run or ten seconds have passed.
    bool drainUntil(size_t count) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            eng::MainThreadQueue::getInstance()->drain();
            if (completions.size() >= count) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::vector<Completion> completions;
};

}  // namespace httptest
