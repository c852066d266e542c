// The NTP client against a real NTP server: chronyd, serving its own clock on 127.0.0.1 with a
// configuration of its own, with faketime putting that clock a known distance from the real
// one. chronyd runs with -x, so it never touches the system clock; the client's clock setter is
// replaced as in every test. The program is the one KINORA_CHRONYD names: scripts/test.sh takes
// it out of Debian's chrony package without installing the package (which would replace the
// machine's time service).

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUdpSocket>

#include "guiapplication.h"
#include "ntptesting.h"
#include "playerbase/device/ntptool.h"

extern char** environ;

namespace {

// 2025-07-15 10:00:00 UTC: summer, so Berlin is two hours ahead of UTC.
constexpr std::int64_t kServerSummerSeconds = 1'752'573'600;
constexpr std::int64_t kToleranceMs = 50;

// chronyd under faketime in a process group of its own, stopped and reaped at the end.
class ChronyServer {
public:
    // The chronyd program the build names, empty when it names none.
    static QString chronyd() { return qEnvironmentVariable("KINORA_CHRONYD"); }
    // Empty when the program is missing.
    static QString findFaketime() {
        return QStandardPaths::findExecutable(QStringLiteral("faketime"));
    }

    // The user chronyd runs as after its start.
    static const char* runAs() {
        if (::geteuid() == 0) {
            return "nobody";
        }
        const passwd* user = ::getpwuid(::geteuid());
        return user != nullptr ? user->pw_name : "nobody";
    }

    ChronyServer(std::int64_t offsetSeconds, quint16 port) : m_port(port) {
        const QString config = m_dir.filePath(QStringLiteral("chrony.conf"));
        QFile file(config);
        if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            return;
        }
        file.write(QStringLiteral("port %1\n"
                                  "bindaddress 127.0.0.1\n"
                                  "allow 127.0.0.1\n"
                                  "local stratum 1\n"
                                  "cmdport 0\n"
                                  "bindcmdaddress /\n"
                                  "pidfile %2\n")
                       .arg(port)
                       .arg(pidFile())
                       .toUtf8());
        file.close();

        QStringList arguments{
            findFaketime(), QStringLiteral("-f"),
            QStringLiteral("%1%2").arg(offsetSeconds < 0 ? "" : "+").arg(offsetSeconds), chronyd(),
            QStringLiteral("-d"),  // stay in the foreground
            QStringLiteral("-x"),  // never touch the system clock
            QStringLiteral("-4"), QStringLiteral("-f"), config,
            // The package's own user is not there (the package is not installed): as root,
            // drop to nobody; otherwise stay the user who runs the tests.
            QStringLiteral("-u"), QString::fromLocal8Bit(runAs())};
        if (::geteuid() != 0) {
            arguments.append(QStringLiteral("-U"));  // no root needed without clock control
        }
        std::vector<std::string> texts;
        for (const QString& argument : arguments) {
            texts.push_back(argument.toStdString());
        }
        std::vector<char*> argv;
        for (std::string& text : texts) {
            argv.push_back(text.data());
        }
        argv.push_back(nullptr);

        const std::string log = logFile().toStdString();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    ~ChronyServer() {
        if (m_pid <= 0) {
            return;
        }
        // faketime waits for chronyd; stopping chronyd lets faketime end and be reaped here.
        bool ok = false;
        const pid_t chronyd = readPidFile().toInt(&ok);
        if (!ok || chronyd <= 0 || ::kill(chronyd, SIGTERM) != 0) {
            ::kill(-m_pid, SIGTERM);
        }
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }

    ChronyServer(const ChronyServer&) = delete;
    ChronyServer& operator=(const ChronyServer&) = delete;

    // Sends client requests until a trusted answer comes, for up to about 10 s; false when
    // chronyd never answers or ends.
    bool waitUntilServing() {
        if (m_pid <= 0) {
            return false;
        }
        QUdpSocket probe;
        for (int attempt = 0; attempt < 50; ++attempt) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            QByteArray request(48, '\0');
            request[0] = 0x1B;
            probe.writeDatagram(request, QHostAddress::LocalHost, m_port);
            if (probe.waitForReadyRead(200)) {
                while (probe.hasPendingDatagrams()) {
                    QByteArray reply(static_cast<int>(probe.pendingDatagramSize()), '\0');
                    probe.readDatagram(reply.data(), reply.size());
                    // Leap indicator 0 to 2 and a stratum: the local reference is active.
                    if (reply.size() >= 48 && (static_cast<quint8>(reply[0]) >> 6) != 3 &&
                        reply[1] != 0) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    QString log() const {
        QFile file(logFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QString pidFile() const { return m_dir.filePath(QStringLiteral("chronyd.pid")); }
    QString logFile() const { return m_dir.filePath(QStringLiteral("chronyd.log")); }
    QString readPidFile() const {
        QFile file(pidFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed()
                                              : QString();
    }

    QTemporaryDir m_dir;
    quint16 m_port = 0;
    pid_t m_pid = -1;
};

// The time set can be off by at most half the round trip of its exchange. An exchange that took
// longer than this (a heavily loaded machine) proves nothing about the client, and is repeated.
constexpr std::int64_t kConclusiveExchangeMs = 80;
constexpr int kExchanges = 5;

TEST(NtpChronyTest, ClockIsSetToTheServersTimeInUtcAndInBerlinSummer) {
    if (ChronyServer::chronyd().isEmpty()) {
        GTEST_SKIP() << "no chronyd: scripts/test.sh provides one, or configure with "
                        "-DKINORA_CHRONYD=<path of chronyd>";
    }
    // Named by the build, so it has to be there.
    ASSERT_TRUE(QFileInfo(ChronyServer::chronyd()).isExecutable())
        << ChronyServer::chronyd().toStdString() << " is not an executable program";
    ASSERT_FALSE(ChronyServer::findFaketime().isEmpty()) << "needs faketime (package faketime)";
    ASSERT_NE(devicetesting::application(), nullptr);

    const std::int64_t offsetSeconds = kServerSummerSeconds - ntptesting::realNowMs() / 1000;
    // The free port asked for may be taken by another process before chronyd binds it.
    std::optional<ChronyServer> chrony;
    quint16 port = 0;
    for (int start = 0; start < 3; ++start) {
        port = ntptesting::unusedPort();
        chrony.emplace(offsetSeconds, port);
        if (chrony->waitUntilServing()) {
            break;
        }
        chrony.reset();
    }
    ASSERT_TRUE(chrony.has_value()) << "chronyd did not serve on 127.0.0.1";

    NtpTool& ntp = NtpTool::getInstance();
    ntp.setServerPort(port);
    for (const char* zone : {"UTC", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        ntptesting::ScopedTimeZone timeZone(zone);
        std::optional<ntptesting::RecordingClockSetter::Call> set;
        for (int exchange = 0; exchange < kExchanges && !set; ++exchange) {
            ntptesting::RecordingClockSetter setter;
            const std::int64_t startedMs = ntptesting::realNowMs();
            ASSERT_TRUE(ntptesting::runExchange([&ntp] {
                ntp.startNtp(QStringLiteral("127.0.0.1"), 3'600'000);
                ntp.stopNtp();
            }));

            const std::vector<ntptesting::RecordingClockSetter::Call> calls = setter.calls();
            ASSERT_EQ(calls.size(), 1u) << chrony->log().toStdString();
            if (calls.front().realMs - startedMs <= kConclusiveExchangeMs) {
                set = calls.front();
            }
        }
        ASSERT_TRUE(set.has_value())
            << "no exchange ended within " << kConclusiveExchangeMs << " ms";
        const std::int64_t serverNow = set->realMs + offsetSeconds * 1000;
        EXPECT_NEAR(static_cast<double>(set->ms), static_cast<double>(serverNow),
                    static_cast<double>(kToleranceMs));
        if (std::string(zone) == "Europe/Berlin") {
            // The time set lies in summer time.
            EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(set->ms, Qt::LocalTime).offsetFromUtc(),
                      2 * 3600);
        }
    }
}

}  // namespace
