/*
 * Runs a loopback HTTP server on threads of its own: the constructor binds a kernel-chosen port
 * and starts an accept thread, and each accepted client gets a thread that reads requests up to
 * the blank line, records the request path, then answers from the file held in memory or, when
 * Silent, holds the connection open until stop. One mutex guards the paths, the connection count
 * and the thread list, and a condition variable wakes the test's waits. The destructor writes once
 * to a stop pipe, which wakes every poll so all threads return before they are joined.
 */
#pragma once

// A loopback HTTP server for stream tests: it serves one file (byte ranges included) to every
// request, or, when silent, accepts connections and never answers. It keeps the path of every
// request it read. Stopped and joined by its destructor.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class HttpFileServer {
public:
    enum class Mode { Serve, Silent };

    // The whole file is read into memory once; a file that cannot be read leaves the body empty,
    // which is then served as a zero-length response.
    explicit HttpFileServer(const std::string& path, Mode mode = Mode::Serve) : m_mode(mode) {
        if (mode == Mode::Serve) {
            std::ifstream in(path, std::ios::binary);
            m_body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // If the pipe, socket, bind, listen or getsockname fails, the constructor returns with
        // port 0 and no accept thread, so the destructor has nothing to join.
        if (::pipe(m_stopPipe) != 0) {
            return;
        }
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, which getsockname then reads back into
        // `address`.
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listen, 8) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }

    ~HttpFileServer() {
        // The stop byte is never read, so the pipe stays readable and every later poll in
        // waitReadable and sendAll sees it and returns.
        if (m_stopPipe[1] >= 0) {
            const char byte = 1;
            [[maybe_unused]] auto n = ::write(m_stopPipe[1], &byte, 1);
        }
        if (m_acceptor.joinable()) {
            m_acceptor.join();
        }
        // The acceptor is joined first so no thread can be added while the list is swapped out;
        // swapping under the lock keeps the joins outside the mutex, which serving threads still
        // take in record.
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(m_mutex);
            connections.swap(m_connections);
        }
        for (auto& connection : connections) {
            connection.join();
        }
        for (int fd : {m_listen, m_stopPipe[0], m_stopPipe[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    HttpFileServer(const HttpFileServer&) = delete;
    HttpFileServer& operator=(const HttpFileServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>/<name>".
    std::string url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/" + name;
    }
    // The path of every request read so far ("/name"), in order.
    std::vector<std::string> requestedPaths() {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    // Waits until a request for `path` has been read; false at the time-out.
    bool waitForRequest(const std::string& path,
                        std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        std::unique_lock lock(m_mutex);
        return m_accepted.wait_for(lock, timeout, [&] {
            return std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end();
        });
    }
    // Waits until a client has connected; false at the time-out.
    bool waitForConnection(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        std::unique_lock lock(m_mutex);
        return m_accepted.wait_for(lock, timeout, [&] { return m_connectionCount > 0; });
    }

private:
    // Waits until `fd` is readable; false when the server stops first.
    bool waitReadable(int fd) const {
        // The stop pipe is checked before the client: once stop is signalled this returns false
        // even when client data is waiting.
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        while (true) {
            if (::poll(fds, 2, -1) < 0) {
                return false;
            }
            if (fds[1].revents != 0) {
                return false;
            }
            if (fds[0].revents != 0) {
                return true;
            }
        }
    }

    void acceptLoop() {
        while (waitReadable(m_listen)) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            // A failed accept is skipped and the loop waits for the next connection.
            if (client < 0) {
                continue;
            }
            {
                std::lock_guard lock(m_mutex);
                ++m_connectionCount;
                // Each connection thread closes its own socket once serve returns.
                m_connections.emplace_back([this, client] {
                    serve(client);
                    ::close(client);
                });
            }
            m_accepted.notify_all();
        }
    }

    void serve(int client) {
        while (true) {
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                if (!waitReadable(client)) {
                    return;
                }
                const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
                if (n <= 0) {
                    return;
                }
                request.append(buffer, static_cast<std::size_t>(n));
            }
            record(request);
            // Silent mode records the request and then waits only for stop, never answering, so
            // the client sees a connection that hangs.
            if (m_mode == Mode::Silent) {
                waitReadable(m_stopPipe[0]);
                return;
            }
            if (!answer(client, request)) {
                return;
            }
        }
    }

    // Keeps the path of the request line "GET <path> HTTP/1.1".
    void record(const std::string& request) {
        const std::size_t start = request.find(' ');
        // For "GET /clip.mp4 HTTP/1.1", start is 3 and end is 13, so substr(4, 9) gives
        // "/clip.mp4"; a request line without a second space is recorded as an empty path.
        const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        {
            std::lock_guard lock(m_mutex);
            m_paths.push_back(end == std::string::npos
                                  ? std::string()
                                  : request.substr(start + 1, end - start - 1));
        }
        m_accepted.notify_all();
    }

    bool answer(int client, const std::string& request) {
        std::size_t from = 0;
        bool ranged = false;
        // Only the start offset after "bytes=" is read and the end is ignored; with a 1000-byte
        // body, "bytes=100-199" still gives 206, Content-Length 900 and Content-Range "bytes
        // 100-999/1000".
        const std::size_t range = request.find("Range: bytes=");
        if (range != std::string::npos) {
            from = std::stoul(request.substr(range + 13));
            ranged = true;
        }
        // An offset past the end is clamped to the body size, which yields an empty body.
        if (from > m_body.size()) {
            from = m_body.size();
        }
        std::string head = ranged ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
        head += "Content-Type: application/octet-stream\r\nAccept-Ranges: bytes\r\n";
        head += "Content-Length: " + std::to_string(m_body.size() - from) + "\r\n";
        if (ranged) {
            head += "Content-Range: bytes " + std::to_string(from) + "-" +
                    std::to_string(m_body.empty() ? 0 : m_body.size() - 1) + "/" +
                    std::to_string(m_body.size()) + "\r\n";
        }
        head += "\r\n";
        return sendAll(client, head.data(), head.size()) &&
               sendAll(client, m_body.data() + from, m_body.size() - from);
    }

    bool sendAll(int client, const char* data, std::size_t size) {
        while (size > 0) {
            pollfd fds[2] = {{client, POLLOUT, 0}, {m_stopPipe[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 || fds[1].revents != 0) {
                return false;
            }
            // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE, and MSG_DONTWAIT
            // after the POLLOUT wait lets a stop interrupt a stalled send; EAGAIN goes back to
            // poll.
            const ssize_t n = ::send(client, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    Mode m_mode;
    std::string m_body;
    int m_listen = -1;
    int m_stopPipe[2] = {-1, -1};
    int m_port = 0;
    int m_connectionCount = 0;
    // Notified both when a connection is accepted and when a path is recorded, so both waits share
    // it.
    std::condition_variable m_accepted;
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<std::thread> m_connections;
    std::vector<std::string> m_paths;
};

}  // namespace testsupport
