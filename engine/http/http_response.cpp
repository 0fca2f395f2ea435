/*
 * Ties a response to its request by reference counting: init() takes one reference and the
 * destructor gives it back.
 */
#include "engine/http/http_response.h"

#include "engine/core/create.h"
#include "engine/http/http_request.h"

namespace eng {

HttpResponse* HttpResponse::create(HttpRequest* request) {
    return createAutoreleased<HttpResponse>(request);
}

bool HttpResponse::init(HttpRequest* request) {
    // Refuses before retaining anything, so the destructor then finds _request null and releases
    // nothing.
    if (request == nullptr) return false;
    _request = request;
    _request->retain();
    return true;
}

HttpResponse::~HttpResponse() {
    if (_request) _request->release();
}

int HttpResponse::getTag() const { return _request ? _request->getTag() : 0; }

}  // namespace eng
