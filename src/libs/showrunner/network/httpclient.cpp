/*
 * Runs each GET on a detached thread with libcurl, guarded by a per-request cancel flag. asyncGet
 * registers the number; the worker performs the blocking httpGet, then asks checkIfCancel, which
 * both reads and forgets the flag, before calling back. The mutex guards only the flag map, not
 * the request counter.
 */
#include "network/httpclient.h"

#include <curl/curl.h>

#include <thread>

#include <common/signalstack.h>
#include <common/spdlogger.h>

namespace {

constexpr int kLastRequestId = 50000;

// What the write callback appends to, and the most it may hold.
struct BodySink {
    std::string* body = nullptr;
    std::size_t cap = 0;
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* userData) {
    auto* sink = static_cast<BodySink*>(userData);
    const std::size_t bytes = size * count;
    // The cap counts what the body already held when the transfer began, because httpGet sets it
    // to the starting size plus m_maxBodyBytes.
    if (sink->body->size() + bytes > sink->cap) {
        return 0;  // over the cap: libcurl aborts the transfer with a write error
    }
    sink->body->append(data, bytes);
    return bytes;
}

void initCurlOnce() {
    static std::once_flag once;
    // curl_global_init must run once before any handle is made and must not run concurrently, so a
    // single once-flag is shared by every client.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpClient::HttpClient() {
    initCurlOnce();
}

int HttpClient::allocRequestId() {
    // The counter wraps after passing 50000. At 50000 the call returns 50001; the next call resets
    // to 0 and returns 1, so 0 is never handed out.
    if (m_requestId > kLastRequestId) {
        m_requestId = 0;
    }
    LOG_DEBUG("last HttpClient::requestId:{}", m_requestId);
    return ++m_requestId;
}

void HttpClient::initRunnables(int requestId) {
    // Number 0 is never registered, so it cannot be cancelled and checkIfCancel reports it as not
    // cancelled.
    if (requestId == 0) {
        return;
    }
    LOG_DEBUG("initRunnables:{}", requestId);
    std::lock_guard<std::mutex> guard(m_lock);
    m_runnables[requestId] = false;
}

void HttpClient::cancelAsyncGetAndPost(int requestId) {
    if (requestId == 0) {
        return;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_runnables.find(requestId);
    if (it == m_runnables.end()) {
        LOG_DEBUG(
            "cancelAsyncGetAndPost m_runnables not find requestId:{}, because request "
            "finished,erase by auto",
            requestId);
        return;
    }
    it->second = true;
}

bool HttpClient::checkIfCancel(int requestId) {
    if (requestId == 0) {
        return false;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_runnables.find(requestId);
    if (it == m_runnables.end()) {
        LOG_ERROR("checkIfCancel m_runnables not find requestId:{}, why?", requestId);
        return true;
    }
    const bool cancelled = it->second;
    // Erasing the entry makes the check one-time: a cancel that arrives after it finds no entry
    // and only logs.
    m_runnables.erase(it);
    return cancelled;
}

void HttpClient::asyncGet(const std::string& url, Callback callback, int requestId) {
    initRunnables(requestId);
    // The worker holds this shared pointer, so the client outlives the detached thread.
    // shared_from_this requires the client to be owned by a shared_ptr already.
    std::shared_ptr<HttpClient> self = shared_from_this();
    std::thread worker([self, url, callback = std::move(callback), requestId] {
        SignalStack::ensureForThisThread();
        std::string body;
        const bool ok = self->httpGet(url, body);
        if (self->checkIfCancel(requestId)) {
            LOG_WARN("asynHttpPost this httpGet hased been cancel:{}", requestId);
            return;
        }
        if (ok) {
            callback(true, std::move(body));
        } else {
            callback(false, "request error");
        }
    });
    worker.detach();
}

bool HttpClient::httpGet(const std::string& url, std::string& body) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        LOG_ERROR("http get {} error, ret:{}", url, static_cast<int>(CURLE_FAILED_INIT));
        return false;
    }
    BodySink sink{&body, body.size() + m_maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without signals, libcurl does not rely on alarm signals for its time-outs, which a
    // multi-threaded caller needs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, m_maxRedirects);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With this option, an HTTP status of 400 or more makes curl_easy_perform fail instead of
    // returning the error page as the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (result == CURLE_OK) {
        return true;
    }
    LOG_ERROR("http get {} error, ret:{}", url, static_cast<int>(result));
    LOG_DEBUG("http get failure: {}", errorText);
    return false;
}
