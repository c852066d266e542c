#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <winpipe/pipeserver.h>

#include "support/logcapture.h"
#include "support/scopedenvironment.h"

namespace {

QString qpath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

using testsupport::ScopedEnvironment;
using winpipe::PipeServer;

// A client end: connects at construction (errno kept when it can't), closes when it goes.
class Client {
public:
    explicit Client(const std::string& path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            m_error = errno;
        }
    }
    ~Client() { close(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    int error() const { return m_error; }
    bool send(const std::string& bytes) const {
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Reads until `count` bytes came or the server closed.
    std::string receive(std::size_t count) const {
        std::string bytes;
        char buffer[65536];
        while (bytes.size() < count) {
            const ssize_t n =
                ::recv(m_fd, buffer, std::min(sizeof(buffer), count - bytes.size()), 0);
            if (n <= 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }
    void close() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd = -1;
    int m_error = 0;
};

// Each test gets a runtime folder of its own.
class PipeServerTest : public ::testing::Test {
protected:
    QTemporaryDir m_runtime;
    ScopedEnvironment m_runtimeVariable{"XDG_RUNTIME_DIR",
                                        QFile::encodeName(m_runtime.path()).toStdString()};

    std::string path() const { return winpipe::pipePath("VantroPipe"); }
};

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(PipeServerTest, LivesInTheRuntimeFolder) {
    EXPECT_EQ(path(), QFile::encodeName(m_runtime.path()).toStdString() + "/VantroPipe");
    PipeServer server("VantroPipe");
    ASSERT_EQ(server.create(), 0);
    EXPECT_TRUE(S_ISSOCK(modeOf(path())));
    EXPECT_EQ(modeOf(path()) & 0777, 0600u);
    EXPECT_TRUE(QFile::exists(qpath(path() + ".lock")));
}

TEST_F(PipeServerTest, WithoutARuntimeFolderMakesAPrivateOneUnderTheStateFolder) {
    QTemporaryDir temp;
    const std::string tempPath = QFile::encodeName(temp.path()).toStdString();
    const std::string state = tempPath + "/state";
    const std::string folder = state + "/kinora";
    {
        ScopedEnvironment stateHome("XDG_STATE_HOME", state);
        for (const char* runtime : {static_cast<const char*>(nullptr), "relative/runtime"}) {
            ScopedEnvironment noRuntime(
                "XDG_RUNTIME_DIR", runtime ? std::optional<std::string>(runtime) : std::nullopt);
            EXPECT_EQ(winpipe::pipePath("VantroPipe"), folder + "/VantroPipe");
        }
    }
    // Without the state variable (or with a relative one): ~/.local/state.
    ScopedEnvironment home("HOME", tempPath + "/home");
    for (const char* stateHome : {static_cast<const char*>(nullptr), "relative/state"}) {
        ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
        ScopedEnvironment variable(
            "XDG_STATE_HOME", stateHome ? std::optional<std::string>(stateHome) : std::nullopt);
        EXPECT_EQ(winpipe::pipePath("VantroPipe"),
                  tempPath + "/home/.local/state/kinora/VantroPipe");
    }

    ScopedEnvironment stateHome("XDG_STATE_HOME", state);
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    ASSERT_EQ(winpipe::pipePath("VantroPipe"), folder + "/VantroPipe");
    const mode_t previousMask = ::umask(0);  // what the folders and socket get is not the mask's
    PipeServer server("VantroPipe");
    const int created = server.create();
    ::umask(previousMask);
    ASSERT_EQ(created, 0);
    for (const std::string& made : {state, folder}) {
        SCOPED_TRACE(made);
        EXPECT_TRUE(S_ISDIR(modeOf(made)));
        EXPECT_EQ(modeOf(made) & 07777, 0700u);
    }
    EXPECT_EQ(modeOf(folder + "/VantroPipe") & 0777, 0600u);
    Client client(folder + "/VantroPipe");
    EXPECT_EQ(client.error(), 0);
    EXPECT_EQ(server.waitForClient(), 0);
}

TEST_F(PipeServerTest, AFolderAnotherUserMadeInTheTemporaryFolderDeniesNothing) {
    // Anyone may make folders in the temporary folder: one named as the pipe's folder once was,
    // made by another user before the player starts, is no longer in the way.
    QTemporaryDir temp;
    const std::string tempPath = QFile::encodeName(temp.path()).toStdString();
    ScopedEnvironment tmpdir("TMPDIR", tempPath);
    ScopedEnvironment stateHome("XDG_STATE_HOME", tempPath + "/state");
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const std::string foreign = tempPath + "/kinora-" + std::to_string(::geteuid());
    ASSERT_EQ(::mkdir(foreign.c_str(), 0755), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);  // nobody's
    }

    ASSERT_EQ(path(), tempPath + "/state/kinora/VantroPipe");
    PipeServer server("VantroPipe");
    ASSERT_EQ(server.create(), 0);
    Client client(path());
    EXPECT_EQ(client.error(), 0);
    EXPECT_EQ(server.waitForClient(), 0);
}

TEST_F(PipeServerTest, UsesAnExistingPrivateFolderOnlyWhenItIsOursAndClosed) {
    QTemporaryDir temp;
    const std::string tempPath = QFile::encodeName(temp.path()).toStdString();
    ScopedEnvironment stateHome("XDG_STATE_HOME", tempPath);
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const std::string folder = tempPath + "/kinora";
    ASSERT_EQ(winpipe::pipePath("VantroPipe"), folder + "/VantroPipe");
    const std::string elsewhere = tempPath + "/elsewhere";
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);

    struct Case {
        const char* what;
        std::function<void()> make;
        int error;
    };
    const Case cases[] = {
        {"our folder, 0700", [&] { ::mkdir(folder.c_str(), 0700); }, 0},
        {"a folder others may enter",
         [&] {
             ::mkdir(folder.c_str(), 0700);
             ::chmod(folder.c_str(), 0755);
         },
         EPERM},
        {"a link to a private folder", [&] { ::symlink(elsewhere.c_str(), folder.c_str()); },
         ENOTDIR},
        {"a file", [&] { QFile(qpath(folder)).open(QIODevice::WriteOnly); }, ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        PipeServer server("VantroPipe");
        EXPECT_EQ(server.create(), c.error);
        EXPECT_EQ(server.lastError(), c.error);
        if (c.error != 0) {
            EXPECT_FALSE(QFile::exists(qpath(folder + "/VantroPipe")));
        }
        ::unlink(folder.c_str());
        QDir(qpath(folder)).removeRecursively();
    }
    if (::geteuid() == 0) {
        // Root may own nothing of another's: a folder of another user is refused too.
        ::mkdir(folder.c_str(), 0700);
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        PipeServer server("VantroPipe");
        EXPECT_EQ(server.create(), EPERM);
    }
}

TEST_F(PipeServerTest, ReplacesAStaleSocketButNotALiveOneNorAnythingElse) {
    {
        // A server that went without removing its socket: no one holds the lock.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path().copy(address.sun_path, sizeof(address.sun_path) - 1);
        ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(stale);
        ASSERT_EQ(Client(path()).error(), ECONNREFUSED);
    }
    PipeServer live("VantroPipe");
    ASSERT_EQ(live.create(), 0);
    const ino_t liveSocket = inodeOf(path());

    PipeServer second("VantroPipe");
    EXPECT_EQ(second.create(), EADDRINUSE);
    EXPECT_EQ(inodeOf(path()), liveSocket);
    Client client(path());
    EXPECT_EQ(client.error(), 0);
    EXPECT_EQ(live.waitForClient(), 0);

    // Something that is not a socket at the place is left alone.
    QTemporaryDir other;
    ScopedEnvironment otherRuntime("XDG_RUNTIME_DIR",
                                   QFile::encodeName(other.path()).toStdString());
    QFile file(other.filePath(QStringLiteral("VantroPipe")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes");
    file.close();
    PipeServer third("VantroPipe");
    EXPECT_EQ(third.create(), EEXIST);
    EXPECT_EQ(QFile(file.fileName()).size(), 5);
}

TEST_F(PipeServerTest, ServesOneClientAtATime) {
    PipeServer server("VantroPipe");
    ASSERT_EQ(server.create(), 0);
    Client first(path());
    ASSERT_EQ(server.waitForClient(), 0);
    EXPECT_TRUE(server.hasClient());
    Client second(path());
    EXPECT_EQ(second.error(), ECONNREFUSED);

    first.close();
    PipeServer::Message message;
    EXPECT_EQ(server.readMessage(message), EPIPE);
    server.close();
    ASSERT_EQ(server.create(), 0);
    Client third(path());
    EXPECT_EQ(third.error(), 0);
    EXPECT_EQ(server.waitForClient(), 0);
}

TEST_F(PipeServerTest, ASilentClientIsDroppedSoThatTheNextCanConnect) {
    PipeServer server("VantroPipe");
    server.setIdleTimeout(200);
    ASSERT_EQ(server.create(), 0);
    Client silent(path());
    ASSERT_EQ(server.waitForClient(), 0);
    EXPECT_EQ(Client(path()).error(), ECONNREFUSED);

    // Should the read never end, an interrupt ends it after a minute with another error.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!ended.wait_for(lock, std::chrono::minutes(1), [&done] { return done; })) {
            server.interrupt();
        }
    });
    PipeServer::Message message;
    const int error = server.readMessage(message);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_one();
    watchdog.join();
    ASSERT_EQ(error, ETIMEDOUT);

    server.close();
    ASSERT_EQ(server.create(), 0);
    Client next(path());
    ASSERT_EQ(next.error(), 0);
    ASSERT_EQ(server.waitForClient(), 0);
    ASSERT_TRUE(next.send("hello"));
    EXPECT_EQ(server.readMessage(message), 0);
    EXPECT_EQ(message.bytes, "hello");
}

TEST_F(PipeServerTest, ReadsOneMessagePerTextAndEndsLongOnesAtTheLimit) {
    struct Case {
        const char* what;
        std::size_t size;
        std::size_t kept;
        bool cut;
        std::size_t dropped;
    };
    const Case cases[] = {
        {"short text", 20, 20, false, 0},
        {"a text of exactly one read", 512, 511, true, 0},
        {"a text of two full reads", 1024, 1024, false, 0},
        {"three 511-byte texts at once", 3 * 511, 3 * 511, false, 0},
        {"a text of 3,000 bytes", 3000, 3000, false, 0},
        {"a text of 70,000 bytes", 70000, PipeServer::kMaxMessage, false,
         70000 - PipeServer::kMaxMessage},
    };
    PipeServer server("VantroPipe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(server.create(), 0);
        std::string text;
        for (std::size_t i = 0; i < c.size; ++i) {
            text += static_cast<char>('a' + i % 26);
        }
        Client client(path());
        ASSERT_EQ(server.waitForClient(), 0);
        // All of it is in the socket before the server reads: one write, as a client makes it.
        ASSERT_TRUE(client.send(text));
        PipeServer::Message message;
        EXPECT_EQ(server.readMessage(message), 0);
        EXPECT_EQ(message.bytes, text.substr(0, c.kept));
        EXPECT_EQ(message.cut, c.cut);
        EXPECT_EQ(message.dropped, c.dropped);

        // The next message comes whole after the reply to this one.
        ASSERT_EQ(server.writeAll("ok\n"), 0);
        ASSERT_EQ(client.receive(3), "ok\n");
        ASSERT_TRUE(client.send("{\"key\": 2}"));
        EXPECT_EQ(server.readMessage(message), 0);
        EXPECT_EQ(message.bytes, "{\"key\": 2}");
        server.close();
    }
}

TEST_F(PipeServerTest, WritesWholeRepliesAndToAGoneClientWithoutASignal) {
    PipeServer server("VantroPipe");
    ASSERT_EQ(server.create(), 0);
    Client client(path());
    ASSERT_EQ(server.waitForClient(), 0);

    // More than the socket holds: the rest goes out as the client reads.
    const std::string reply(1 << 20, 'r');
    std::string received;
    std::thread reader([&] { received = client.receive(reply.size()); });
    std::size_t written = 0;
    EXPECT_EQ(server.writeAll(reply, &written), 0);
    reader.join();
    EXPECT_EQ(written, reply.size());
    EXPECT_EQ(received, reply);

    client.close();
    EXPECT_EQ(server.writeAll("1 ok\n", &written), EPIPE);
    EXPECT_EQ(server.lastError(), EPIPE);
}

TEST_F(PipeServerTest, InterruptEndsEveryWaitForGood) {
    PipeServer server("VantroPipe");
    ASSERT_EQ(server.create(), 0);
    int waited = -1;
    std::thread waiter([&] { waited = server.waitForClient(); });
    server.interrupt();
    waiter.join();
    EXPECT_EQ(waited, ECANCELED);

    server.close();
    ASSERT_EQ(server.create(), 0);
    EXPECT_EQ(server.waitForClient(), ECANCELED);
    EXPECT_EQ(server.pause(60 * 1000), ECANCELED);
}

TEST_F(PipeServerTest, InterruptEndsAReadWaitingForTheClient) {
    PipeServer server("VantroPipe");
    ASSERT_EQ(server.create(), 0);
    Client client(path());
    ASSERT_EQ(server.waitForClient(), 0);
    int read = -1;
    std::thread reader([&] {
        PipeServer::Message message;
        read = server.readMessage(message);
    });
    server.interrupt();
    reader.join();
    EXPECT_EQ(read, ECANCELED);
}

TEST_F(PipeServerTest, WithoutASocketEveryCallFailsAtOnce) {
    PipeServer server("VantroPipe");
    PipeServer::Message message;
    EXPECT_EQ(server.waitForClient(), EBADF);
    EXPECT_EQ(server.readMessage(message), EBADF);
    EXPECT_EQ(server.writeAll("x"), EBADF);
    EXPECT_FALSE(server.isOpen());
}

TEST_F(PipeServerTest, GoingAwayRemovesTheSocket) {
    {
        PipeServer server("VantroPipe");
        ASSERT_EQ(server.create(), 0);
    }
    EXPECT_EQ(modeOf(path()), 0u);
    PipeServer next("VantroPipe");
    EXPECT_EQ(next.create(), 0);
}

}  // namespace
