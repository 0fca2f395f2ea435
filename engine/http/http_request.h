#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class HttpClient;
class HttpResponse;

// One HTTP transfer to make. The client reads it on its worker thread while
// the transfer runs, so a request is not changed between send() and its
// completion.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();
    bool init() { return true; }

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }

    // The body exactly as given: bytes are sent unencoded and may hold any
    // value, so the length is explicit. Null data means an empty body.
    void setRequestData(const char* data, size_t length);
    const std::vector<char>& getRequestData() const { return _data; }

    // Carried back unchanged with the response so one callback can serve
    // several kinds of request.
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    void setResponseCallback(ResponseCallback callback) { _callback = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return _callback; }

    // Extra header lines, each "Name: value".
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return _headers; }

private:
    std::string _url;
    Type _type = Type::GET;
    std::vector<char> _data;
    int _tag = 0;
    ResponseCallback _callback;
    std::vector<std::string> _headers;
};

}  // namespace eng
