/*
 * Lets the curl transport do every request in full and only afterwards, if armed, rewrites one
 * answer as a failure.
 */
#include "desktop/script/link_drop_transport.h"

#include "engine/http/curl_http_transport.h"
#include "engine/http/http_request.h"
#include "engine/http/http_response.h"

LinkDropTransport::LinkDropTransport() : _network(std::make_shared<eng::CurlHttpTransport>()) {}

void LinkDropTransport::perform(const eng::HttpRequest& request, int connectTimeout,
                                int readTimeout, eng::HttpResponse* response) {
    _network->perform(request, connectTimeout, readTimeout, response);
    const bool actionPost = request.getUrl().find("/action/") != std::string::npos;
    // The exchange comes last so that other requests and failed posts leave the arm set; with
    // concurrent posts, only one can take it.
    if (!actionPost || !response->isSucceed() || !_armed.exchange(false)) return;
    response->setSucceed(false);
    response->setResponseCode(0);
    response->setResponseData({});
    response->setErrorBuffer("the link dropped before the answer arrived");
    ++_dropped;
}
