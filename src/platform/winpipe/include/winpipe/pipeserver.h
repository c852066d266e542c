#pragma once

// The server end of a local control pipe: a Unix-domain stream socket standing where a Windows
// named pipe would, with the same behaviour for its one client at a time.
//
// - Place: the pipe NAME is the socket $XDG_RUNTIME_DIR/NAME, or, without that variable,
//   <state>/kinora/NAME, where <state> is the user's state folder ($XDG_STATE_HOME, else
//   ~/.local/state, the home folder being $HOME or the user database's). The folder "kinora" is
//   made with mode 0700 (missing folders above it too); an existing one is used only when it is
//   a real folder (not a link) of ours with mode 0700. It lies in the user's own folders, so no
//   other user can make it first. Without a home folder there is no place (ENOENT). The socket
//   is bound with mode 0600.
// - One server: the server holds an exclusive flock on "NAME.lock" beside the socket from its
//   first successful create() until it is destroyed. A second server can't take the lock: its
//   create() fails and leaves the socket alone. A socket file whose server is gone (no lock
//   holder) is stale and replaced.
// - One client: the listening socket is closed as soon as a client is accepted, so a second
//   client is refused (ECONNREFUSED); create() makes it again when the client has gone.
// - Only our own user: a client whose SO_PEERCRED uid is not ours is logged and closed unread.
// - Messages: one message is one read of kReadSize bytes, like a pipe in byte mode; a read that
//   fills the buffer is followed by further reads, appended whole, until a short read or
//   kQuietMs without data ends the message, at most kMaxMessage bytes (the rest of such a
//   message is read and dropped). A lone full read keeps its first kReadSize - 1 bytes only.
// - A client that sends nothing for the idle time-out (kIdleMs, or as set) ends its read with
//   ETIMEDOUT, so that the server can drop it and serve the next; a reply that can't go out for
//   as long ends the same way.
// - Replies go out whole, with MSG_NOSIGNAL: a client that has gone yields EPIPE, no signal.
// - interrupt() wakes every wait of the server, from any thread, for good: each blocking call
//   then returns ECANCELED at once.
//
// Every operation but interrupt() belongs to one thread. Errors are errno values.

#include <cstddef>
#include <string>

namespace winpipe {

// The socket path of the pipe `name`, and its folder.
std::string pipeFolder();
std::string pipePath(const std::string& name);

class PipeServer {
public:
    static constexpr std::size_t kReadSize = 512;
    static constexpr std::size_t kMaxMessage = 64 * 1024;
    static constexpr int kQuietMs = 20;
    static constexpr int kIdleMs = 30000;

    // One received message.
    struct Message {
        std::string bytes;
        // A lone read filled the buffer: its last byte was dropped.
        bool cut = false;
        // Bytes beyond kMaxMessage that were read and dropped.
        std::size_t dropped = 0;
    };

    explicit PipeServer(std::string name);
    ~PipeServer();
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

    // The socket path.
    const std::string& path() const { return m_path; }

    // Makes the folder, takes the lock and listens on a fresh socket. 0, or the error:
    // EADDRINUSE when another server holds the pipe.
    int create();
    // Waits for a client of our own user and stops listening. 0, or the error (ECANCELED after
    // interrupt(), EBADF without a listening socket).
    int waitForClient();
    // Reads one message from the client. 0, or the error: EPIPE when the client has gone,
    // ETIMEDOUT when it sent nothing for the idle time-out, ECANCELED after interrupt(), EBADF
    // without a client.
    int readMessage(Message& message);
    // Writes all of `bytes` to the client. 0, or the error (EPIPE when the client has gone,
    // ETIMEDOUT when it read nothing for the idle time-out); `written` receives the count that
    // went out.
    int writeAll(const std::string& bytes, std::size_t* written = nullptr);
    // How long a client may stay silent, or leave a reply unread, in milliseconds.
    void setIdleTimeout(int ms) { m_idleMs = ms; }
    int idleTimeout() const { return m_idleMs; }
    // Closes the client and the listening socket; the lock stays.
    void close();
    // Whether a listening socket or a client is open.
    bool isOpen() const { return m_listenFd >= 0 || m_clientFd >= 0; }
    bool hasClient() const { return m_clientFd >= 0; }
    // The error of the last failed operation (0 when none failed yet).
    int lastError() const { return m_lastError; }

    // Waits up to `ms` milliseconds, or until interrupt(). ECANCELED when interrupted, else 0.
    int pause(int ms);
    // Wakes every wait, now and later. Any thread.
    void interrupt();

private:
    int fail(int error);
    int takeLock();
    // Waits until `fd` has `events` or `ms` pass (-1: no limit). 0 ready, ETIMEDOUT, ECANCELED,
    // or a poll error.
    int waitFor(int fd, short events, int ms);
    // One read of at most `size` bytes into `buffer`, waiting up to `ms`. The count read, 0 when
    // nothing came in time; -1 with m_lastError set on failure or end of stream.
    long readSome(char* buffer, std::size_t size, int ms);

    std::string m_name;
    std::string m_path;
    int m_listenFd = -1;
    int m_clientFd = -1;
    int m_lockFd = -1;
    int m_wakeFd = -1;
    int m_lastError = 0;
    int m_idleMs = kIdleMs;
};

}  // namespace winpipe
