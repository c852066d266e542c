#pragma once

// Fetches a URL with HTTP GET on a thread of its own and hands the body to a callback. Each
// request has a number (1 to 50001, then 1 again; 0 names none); a request cancelled by its
// number does not call back. Every request thread holds the client through a shared pointer, so
// a client made with std::make_shared lives until its last request has ended.
//
// Transfers are bounded: only http and https (redirects too), peer and host verified against
// the system's certificate store, a connect time-out, an overall time-out, at most five
// redirects, a body cap, and an HTTP status of 400 or more counts as a failure.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    using Callback = std::function<void(bool, std::string)>;

    HttpClient();

    // The next request number. Not locked: callers use it from one thread.
    int allocRequestId();
    // Registers `requestId` and starts the GET on a new detached thread that calls `callback`
    // (never empty) with (true, body) or (false, "request error"), on that thread, unless the
    // request was cancelled meanwhile. The client must be owned by a std::shared_ptr. Throws
    // std::system_error when no thread can be started.
    void asyncGet(const std::string& url, Callback callback, int requestId);
    void initRunnables(int requestId);
    void cancelAsyncGetAndPost(int requestId);
    // Whether the request must not report; forgets the number. An unknown number counts as
    // cancelled.
    bool checkIfCancel(int requestId);
    // One blocking GET; appends the body bytes to `body` (those that came before a failure
    // too). True on success.
    bool httpGet(const std::string& url, std::string& body);

    // Bounds of a transfer, shortened by tests.
    long m_connectTimeoutMs = 5000;
    long m_timeoutMs = 30000;
    std::size_t m_maxBodyBytes = 8 * 1024 * 1024;
    long m_maxRedirects = 5;

private:
    int m_requestId = 0;
    std::mutex m_lock;
    std::map<int, bool> m_runnables;
};
