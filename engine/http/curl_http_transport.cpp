/*
 * Runs one HttpRequest as a blocking libcurl transfer and writes the outcome into the response.
 * perform() sets up a fresh handle, then libcurl calls appendBody() for each chunk and polls
 * checkAbort() meanwhile; either can stop the transfer by its return value. Error exits go through
 * fail(), which wipes any body already appended. The abort flag and the size limit are atomic
 * because they can be set from another thread while a transfer runs.
 */
#include "engine/http/curl_http_transport.h"

#include <curl/curl.h>

#include <limits>
#include <mutex>
#include <string>

#include "engine/http/http_request.h"
#include "engine/http/http_response.h"

namespace eng {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    // call_once makes concurrent first transfers wait until the one global set-up has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
    HttpResponse* response;
    size_t limit;
    size_t received = 0;
    bool tooLarge = false;
};

size_t appendBody(char* bytes, size_t size, size_t count, void* userData) {
    auto* sink = static_cast<BodySink*>(userData);
    const size_t length = size * count;
    // Written as a subtraction because received + length could wrap around when the limit is
    // SIZE_MAX. received stays at or below limit, so the difference cannot wrap: with limit 10 and
    // 8 received, 2 more bytes fit and 3 are refused.
    if (length > sink->limit - sink->received) {
        sink->tooLarge = true;
        return 0;  // anything but length makes the transfer fail
    }
    sink->received += length;
    sink->response->appendResponseData(bytes, length);
    return length;
}

// A nonzero result tells libcurl to abort the transfer.
int checkAbort(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

// Frees both resources on each return path of perform(). libcurl does not copy the header list, so
// it has to live until the transfer is over.
struct EasyHandle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~EasyHandle() {
        curl_slist_free_all(headers);
        if (curl) curl_easy_cleanup(curl);
    }
};

void fail(HttpResponse* response, const std::string& error) {
    // A half-received answer is no answer: callers that look only at the
    // status code must not take a cut-off 200 body for a good one.
    response->setSucceed(false);
    response->setResponseCode(0);
    response->setResponseData({});
    response->setErrorBuffer(error);
}

}  // namespace

void CurlHttpTransport::perform(const HttpRequest& request, int connectTimeout, int readTimeout,
                                HttpResponse* response) {
    initCurlOnce();
    EasyHandle easy;
    if (easy.curl == nullptr) {
        fail(response, "could not create a transfer handle");
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    CURL* curl = easy.curl;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_URL, request.getUrl().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Transfers run on a worker thread, where libcurl's signal-based time-outs would be
    // unsuitable.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(readTimeout));
    // The limit is read once, so a change made during a transfer counts from the next one.
    BodySink sink{response, _maxResponseBytes.load()};
    // A declared length over the limit is refused before the body comes.
    if (sink.limit < static_cast<size_t>(std::numeric_limits<curl_off_t>::max())) {
        // Skipped for a limit such as SIZE_MAX, which would not fit in a curl_off_t. appendBody()
        // still counts the bytes, which also covers answers that declare no length.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Progress reporting is off by default, and without it checkAbort() would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &_aborting);

    for (const std::string& line : request.getHeaders()) {
        easy.headers = curl_slist_append(easy.headers, line.c_str());
    }
    if (request.getRequestType() == HttpRequest::Type::POST) {
        const std::vector<char>& body = request.getRequestData();
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes; without it libcurl would measure the
        // body with strlen().
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        // libcurl keeps this pointer without copying, so the request's body must stay unchanged
        // until the transfer ends. data() of an empty vector may be null, and a null here would
        // make libcurl ask a read callback for the body.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
        // Without this, a large body first waits for a "100 Continue"
        // that many servers never send.
        easy.headers = curl_slist_append(easy.headers, "Expect:");
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.headers);

    // Catches an abort requested before the transfer starts; checkAbort() sees a later one.
    if (_aborting) {
        fail(response, "transfer aborted");
        return;
    }
    CURLcode result = curl_easy_perform(curl);
    // An oversized answer shows up in two ways: appendBody() sets tooLarge when the bytes overrun
    // the limit, and libcurl reports CURLE_FILESIZE_EXCEEDED for a declared length. This test
    // comes first so that the former is not reported as a plain write error.
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        fail(response, "answer larger than " + std::to_string(sink.limit) + " bytes");
        return;
    }
    if (result != CURLE_OK) {
        // libcurl may leave the error buffer empty, in which case the generic text for the code is
        // used.
        fail(response, errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
        return;
    }
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    response->setSucceed(true);
    response->setResponseCode(code);
}

}  // namespace eng
