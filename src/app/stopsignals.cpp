/*
 * Turns SIGTERM, SIGINT and SIGHUP into an ordinary end of the event loop. The handler only writes
 * the signal's number into a non-blocking pipe. A QSocketNotifier on the read end then calls
 * readSignals from the event loop, which logs the signal and exits with 0. The pipe and handlers
 * are set up once per process, when the first StopSignals is built; later objects add their own
 * notifiers on the same read end.
 */
#include "stopsignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <common/spdlogger.h>

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe from the handlers to the event loop; made once, never closed, since a handler may
// run at any moment until the process ends.
int g_readFd = -1;
int g_writeFd = -1;

const char* signalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal";
    }
}

// Async-signal-safe: one write, errno kept. A full pipe already holds a stop.
void onStopSignal(int signal) {
    const int savedErrno = errno;
    // Each stop signal's number fits in one byte.
    const unsigned char number = static_cast<unsigned char>(signal);
    // The write end is non-blocking, so the handler never waits on a full pipe.
    [[maybe_unused]] const ssize_t written = ::write(g_writeFd, &number, 1);
    errno = savedErrno;
}

bool installHandlers() {
    int fds[2];
    // O_NONBLOCK keeps the handler from blocking and lets readSignals return at once when the pipe
    // is empty; O_CLOEXEC keeps both ends out of programs this one starts.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        LOG_ERROR("stop signals: no pipe for the handlers: {}", std::strerror(errno));
        return false;
    }
    g_readFd = fds[0];
    g_writeFd = fds[1];
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals) {
        // A signal that can't be handled is only logged; the others still work, and true is
        // returned because the pipe exists.
        if (::sigaction(signal, &action, nullptr) != 0) {
            LOG_ERROR("stop signals: {} can't be handled: {}", signalName(signal),
                      std::strerror(errno));
        }
    }
    return true;
}

bool handlersInstalled() {
    static std::once_flag once;
    static bool installed = false;
    // call_once sets up the pipe and handlers once, even when objects are built on several
    // threads; a failure is kept, not retried.
    std::call_once(once, [] { installed = installHandlers(); });
    return installed;
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    // Without handlers no notifier is made, and isInstalled answers false.
    if (!handlersInstalled()) {
        return;
    }
    m_notifier = new QSocketNotifier(g_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::readSignals);
}

StopSignals::~StopSignals() = default;

bool StopSignals::isInstalled() const {
    return m_notifier != nullptr;
}

void StopSignals::readSignals() {
    unsigned char numbers[16];
    // One read takes up to 16 queued numbers; only the last is named, since any of them ends the
    // program.
    const ssize_t count = ::read(g_readFd, numbers, sizeof numbers);
    if (count <= 0) {
        return;
    }
    LOG_INFO("{} received: KinoraCore stops", signalName(numbers[count - 1]));
    // A signal that comes before the loop runs leaves its byte in the pipe, so the notifier sees
    // it once the loop starts.
    QCoreApplication::exit(0);
}
