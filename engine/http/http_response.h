#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class HttpRequest;

// The outcome of one request. A transport fills it on the worker thread; the
// completion callback reads it on the main thread. It keeps its request
// alive, so the callback can still read the request's URL, body and tag.
class HttpResponse : public Ref {
public:
    static HttpResponse* create(HttpRequest* request);
    bool init(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    int getTag() const;

    // False when no HTTP answer arrived (refused connection, time-out, name
    // lookup failure, aborted transfer). An answer with any status code,
    // 404 or 500 included, is a success here.
    bool isSucceed() const { return _succeed; }
    // The HTTP status code; 0 when no answer arrived.
    long getResponseCode() const { return _responseCode; }
    const std::vector<char>& getResponseData() const { return _data; }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
    // Why the transfer failed; empty on success.
    const std::string& getErrorBuffer() const { return _errorBuffer; }

    // Filled by transports.
    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseCode(long code) { _responseCode = code; }
    void setResponseData(std::vector<char> data) { _data = std::move(data); }
    void appendResponseData(const char* bytes, size_t length) {
        _data.insert(_data.end(), bytes, bytes + length);
    }
    void setErrorBuffer(std::string text) { _errorBuffer = std::move(text); }

private:
    HttpRequest* _request = nullptr;
    bool _succeed = false;
    long _responseCode = 0;
    std::vector<char> _data;
    std::string _errorBuffer;
};

}  // namespace eng
