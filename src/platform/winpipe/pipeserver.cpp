#include "winpipe/pipeserver.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include <common/spdlogger.h>

namespace winpipe {

namespace {

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The runtime folder, when the environment names an absolute one.
const char* runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && runtime[0] == '/' ? runtime : nullptr;
}

// The user's home folder: $HOME when it is absolute, else the one the user database names.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

// The user's state folder: $XDG_STATE_HOME when it is absolute, else ~/.local/state.
std::string stateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return withoutTrailingSlashes(state);
    }
    const std::string home = homeFolder();
    return home.empty() ? std::string() : withoutTrailingSlashes(home) + "/.local/state";
}

// Makes the missing folders of `path` (an absolute path) with mode 0700, as the user's own
// folders are made; existing ones are left as they are.
void makeParents(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
}

// Our own folder for the pipe: made with mode 0700, or, when it exists, used only when it is a
// real folder of ours that nobody else may enter.
int ensurePrivateFolder(const std::string& folder) {
    if (folder.empty() || folder[0] != '/') {
        return ENOENT;  // no home to put it in
    }
    makeParents(folder);
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The mask may have taken bits away; the folder needs exactly these.
        return ::chmod(folder.c_str(), 0700) == 0 ? 0 : errno;
    }
    if (errno != EEXIST) {
        return errno;
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        return errno;
    }
    if (!S_ISDIR(st.st_mode)) {
        return ENOTDIR;
    }
    if (st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700) {
        return EPERM;
    }
    return 0;
}

}  // namespace

std::string pipeFolder() {
    if (const char* runtime = runtimeFolder()) {
        return withoutTrailingSlashes(runtime);
    }
    // Under the user's own folders: nobody else can make it first, as anyone can in /tmp.
    const std::string state = stateFolder();
    return state.empty() ? std::string() : state + "/kinora";
}

std::string pipePath(const std::string& name) {
    const std::string folder = pipeFolder();
    return folder.empty() ? std::string() : folder + "/" + name;
}

PipeServer::PipeServer(std::string name)
    : m_name(std::move(name)),
      m_path(pipePath(m_name)),
      m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

PipeServer::~PipeServer() {
    close();
    if (m_lockFd >= 0) {
        // The socket is ours while we hold the lock: nobody is to find it after us.
        ::unlink(m_path.c_str());
        ::close(m_lockFd);
    }
    if (m_wakeFd >= 0) {
        ::close(m_wakeFd);
    }
}

int PipeServer::fail(int error) {
    m_lastError = error;
    return error;
}

int PipeServer::takeLock() {
    if (m_lockFd >= 0) {
        return 0;
    }
    const std::string lockPath = m_path + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return errno;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? EADDRINUSE : error;
    }
    m_lockFd = fd;
    return 0;
}

int PipeServer::create() {
    if (m_listenFd >= 0) {
        return 0;
    }
    if (runtimeFolder() == nullptr) {
        if (const int error = ensurePrivateFolder(pipeFolder())) {
            return fail(error);
        }
    }
    if (const int error = takeLock()) {
        return fail(error);
    }

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (m_path.size() >= sizeof(address.sun_path)) {
        return fail(ENAMETOOLONG);
    }
    m_path.copy(address.sun_path, m_path.size());

    // With the lock held, a socket file at the path is one we or a gone server left: replace
    // it. Anything else at the path is not ours to remove.
    struct stat st {};
    if (::lstat(m_path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            return fail(EEXIST);
        }
        if (::unlink(m_path.c_str()) != 0) {
            return fail(errno);
        }
    }

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return fail(errno);
    }
    // The mode is set before listening, so no client can reach the socket before it is 0600.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(m_path.c_str(), 0600) != 0 || ::listen(fd, 1) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    m_listenFd = fd;
    return 0;
}

int PipeServer::waitFor(int fd, short events, int ms) {
    pollfd fds[2] = {{fd, events, 0}, {m_wakeFd, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, ms);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (fds[1].revents != 0) {
            return ECANCELED;
        }
        return ready == 0 ? ETIMEDOUT : 0;
    }
}

int PipeServer::pause(int ms) {
    pollfd wake{m_wakeFd, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&wake, 1, ms);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        return ready > 0 ? ECANCELED : 0;
    }
}

void PipeServer::interrupt() {
    const std::uint64_t one = 1;
    // Never read, the counter stays above zero: every later wait ends at once too.
    [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof(one));
}

int PipeServer::waitForClient() {
    if (m_listenFd < 0) {
        return fail(EBADF);
    }
    for (;;) {
        if (const int error = waitFor(m_listenFd, POLLIN, -1)) {
            return fail(error);
        }
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ||
                errno == ECONNABORTED) {
                continue;
            }
            return fail(errno);
        }
        ucred peer{};
        socklen_t size = sizeof(peer);
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
            LOG_WARN("Pipe client refused: its credentials can't be read. Error: {}", errno);
            ::close(fd);
            continue;
        }
        if (peer.uid != ::geteuid()) {
            LOG_WARN("Pipe client refused: process {} runs as user {}, not as user {}", peer.pid,
                     peer.uid, ::geteuid());
            ::close(fd);
            continue;
        }
        m_clientFd = fd;
        // One client at a time: while it is served, others are refused.
        ::close(m_listenFd);
        m_listenFd = -1;
        return 0;
    }
}

long PipeServer::readSome(char* buffer, std::size_t size, int ms) {
    for (;;) {
        const ssize_t count = ::recv(m_clientFd, buffer, size, 0);
        if (count > 0) {
            return count;
        }
        if (count == 0) {
            fail(EPIPE);
            return -1;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            fail(errno);
            return -1;
        }
        const int error = waitFor(m_clientFd, POLLIN, ms);
        if (error == ETIMEDOUT) {
            return 0;
        }
        if (error != 0) {
            fail(error);
            return -1;
        }
    }
}

int PipeServer::readMessage(Message& message) {
    message = Message{};
    if (m_clientFd < 0) {
        return fail(EBADF);
    }
    char buffer[kReadSize];
    const long first = readSome(buffer, kReadSize, m_idleMs);
    if (first < 0) {
        return m_lastError;
    }
    if (first == 0) {
        return fail(ETIMEDOUT);  // silent for too long
    }
    message.bytes.assign(buffer, static_cast<std::size_t>(first));
    if (static_cast<std::size_t>(first) < kReadSize) {
        return 0;
    }

    // A full read: the text may go on. Further reads belong to it until one comes back short
    // or nothing comes for a while.
    bool continued = false;
    for (;;) {
        const long count = readSome(buffer, kReadSize, kQuietMs);
        if (count < 0) {
            if (m_lastError == EPIPE) {
                break;  // the client wrote its last text and went; the next read tells
            }
            return m_lastError;
        }
        if (count == 0) {
            break;
        }
        continued = true;
        const std::size_t room = kMaxMessage - message.bytes.size();
        const std::size_t kept = std::min(room, static_cast<std::size_t>(count));
        message.bytes.append(buffer, kept);
        message.dropped += static_cast<std::size_t>(count) - kept;
        if (static_cast<std::size_t>(count) < kReadSize) {
            break;
        }
    }
    if (!continued) {
        message.bytes.pop_back();
        message.cut = true;
    }
    return 0;
}

int PipeServer::writeAll(const std::string& bytes, std::size_t* written) {
    std::size_t done = 0;
    const auto finish = [&](int error) {
        if (written != nullptr) {
            *written = done;
        }
        return error == 0 ? 0 : fail(error);
    };
    if (m_clientFd < 0) {
        return finish(EBADF);
    }
    while (done < bytes.size()) {
        const ssize_t sent =
            ::send(m_clientFd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent >= 0) {
            done += static_cast<std::size_t>(sent);
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return finish(errno);
        }
        if (const int error = waitFor(m_clientFd, POLLOUT, m_idleMs)) {
            return finish(error);
        }
    }
    return finish(0);
}

void PipeServer::close() {
    if (m_clientFd >= 0) {
        ::close(m_clientFd);
        m_clientFd = -1;
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
    }
}

}  // namespace winpipe
