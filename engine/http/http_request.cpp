/*
 * Creates autoreleased requests and copies the caller's bytes into the body, replacing the earlier
 * one, so the source buffer is not needed after setRequestData() returns.
 */
#include "engine/http/http_request.h"

#include "engine/core/create.h"

namespace eng {

HttpRequest* HttpRequest::create() { return createAutoreleased<HttpRequest>(); }

void HttpRequest::setRequestData(const char* data, size_t length) {
    if (data == nullptr) {
        _data.clear();
        return;
    }
    _data.assign(data, data + length);
}

}  // namespace eng
