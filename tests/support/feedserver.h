#pragma once

// Starts tests/support/feedserver.py on 127.0.0.1 (plain HTTP, or HTTPS with a certificate made
// by openssl at start) and ends it, killed and reaped, in its destructor. Its request log tells
// which paths were asked for.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

namespace testsupport {

class FeedServer {
public:
    // `root`: the folder /file/<name> serves from. `tls`: HTTPS with a fresh self-signed
    // certificate for "localhost" and 127.0.0.1.
    explicit FeedServer(const std::string& root, bool tls = false) {
        if (!m_dir.isValid()) {
            return;
        }
        m_log = m_dir.filePath("requests.log").toStdString();
        std::vector<std::string> args{
            "python3", KINORA_TEST_SUPPORT_DIR "/feedserver.py", "--root", root, "--log", m_log};
        if (tls) {
            const std::string cert = m_dir.filePath("cert.pem").toStdString();
            const std::string key = m_dir.filePath("key.pem").toStdString();
            const std::string command =
                "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost "
                "-addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
                key + "' -out '" + cert + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) {
                return;
            }
            args.insert(args.end(), {"--cert", cert, "--key", key});
        }
        int out[2];
        if (::pipe(out) != 0) {
            return;
        }
        // Built before the fork: the child of a threaded process only calls exec.
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execvp("python3", argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        ::close(out[0]);
        m_port = std::atoi(line.c_str());
    }

    ~FeedServer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }

    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path, bool tls = false) const {
        return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) +
               path;
    }
    // The paths asked for so far, queries included, in order.
    std::vector<std::string> requests() const {
        std::vector<std::string> paths;
        std::ifstream in(m_log);
        for (std::string line; std::getline(in, line);) {
            paths.push_back(line);
        }
        return paths;
    }

private:
    QTemporaryDir m_dir;
    std::string m_log;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace testsupport
