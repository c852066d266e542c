#include "crash/crashhandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

#include "crash/signalsafetext.h"

namespace crash {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr const char* kSignalNames[] = {"SIGSEGV", "SIGBUS", "SIGILL", "SIGFPE", "SIGABRT"};
constexpr int kMaxFrames = 128;

// The handler that writes; the newest installed one.
std::atomic<CrashHandler*> g_active{nullptr};
// The thread that is writing the dump, 0 before any crash.
std::atomic<long> g_writer{0};

const char* signalName(int signal) {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] == signal) {
            return kSignalNames[i];
        }
    }
    return "?";
}

// A random identifier in the form of a version 4 UUID: 8-4-4-4-12 lower-case hex digits.
std::string newIdentifier() {
    std::random_device source;
    unsigned char bytes[16];
    for (auto& byte : bytes) {
        byte = static_cast<unsigned char>(source() & 0xff);
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += "0123456789abcdef"[bytes[i] >> 4];
        text += "0123456789abcdef"[bytes[i] & 0xf];
    }
    return text;
}

long currentThreadId() {
    return ::syscall(SYS_gettid);
}

// Lets `signal` end the process: default action, raised again for this thread. The signal is
// blocked while its handler runs, so it is delivered as the handler returns; a fault would
// come back anyway when the faulting instruction runs again.
void endWith(int signal, long threadId) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::syscall(SYS_tgkill, static_cast<long>(::getpid()), threadId, static_cast<long>(signal));
}

bool copyFile(const char* path, int to) {
    const int from = ::open(path, O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        return false;
    }
    char buffer[4096];
    bool done = true;
    for (;;) {
        const ssize_t count = ::read(from, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            done = count == 0;
            break;
        }
        if (!writeFully(to, buffer, static_cast<std::size_t>(count))) {
            done = false;
            break;
        }
    }
    ::close(from);
    return done;
}

}  // namespace

CrashHandler::CrashHandler(std::string dumpFolder, DumpCallback callback, void* context)
    : m_dumpFolder(std::move(dumpFolder)),
      m_dumpId(newIdentifier()),
      m_dumpPath(m_dumpFolder + "/" + m_dumpId + ".dmp"),
      m_callback(callback),
      m_context(context),
      m_altStack(new char[kAltStackSize]) {
    // The first backtrace loads the unwinder, which must not happen inside a signal handler.
    void* frames[2];
    ::backtrace(frames, 2);

    stack_t stack{};
    stack.ss_sp = m_altStack.get();
    stack.ss_size = kAltStackSize;
    m_stackInstalled = ::sigaltstack(&stack, &m_previousStack) == 0;

    struct sigaction action {};
    action.sa_sigaction = &CrashHandler::handleSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    m_previousHandler = g_active.exchange(this);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &action, &m_previousActions[i]);
    }
}

CrashHandler::~CrashHandler() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &m_previousActions[i], nullptr);
    }
    CrashHandler* self = this;
    g_active.compare_exchange_strong(self, m_previousHandler);
    if (m_stackInstalled) {
        stack_t current{};
        if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == m_altStack.get()) {
            ::sigaltstack(&m_previousStack, nullptr);
        }
    }
}

void CrashHandler::handleSignal(int signal, siginfo_t* info, void*) {
    const long threadId = currentThreadId();
    long writer = 0;
    if (!g_writer.compare_exchange_strong(writer, threadId)) {
        if (writer == threadId) {
            // Crashed again while writing: give up the dump.
            endWith(signal, threadId);
            return;
        }
        for (;;) {
            ::pause();  // the writing thread ends the process
        }
    }
    CrashHandler* handler = g_active.load();
    if (handler != nullptr) {
        const bool written = handler->writeDump(signal, info, threadId);
        if (handler->m_callback != nullptr) {
            handler->m_callback(handler->m_dumpFolder.c_str(), handler->m_dumpId.c_str(),
                                handler->m_context, written);
        }
    }
    endWith(signal, threadId);
}

bool CrashHandler::writeDump(int signal, const siginfo_t* info, long threadId) const {
    const int fd = ::open(m_dumpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    SignalSafeText<512> head;
    head.append("Signal: ").appendDecimal(signal).append(" (").append(signalName(signal));
    head.append(")\nCode: ").appendDecimal(info->si_code);
    // A positive code is the kernel's: the address is the fault's. Otherwise a process sent
    // the signal.
    head.append("\nFault address: ");
    if (info->si_code > 0) {
        head.appendHex(reinterpret_cast<std::uintptr_t>(info->si_addr));
    } else {
        head.append("none (sent by process ").appendDecimal(info->si_pid).append(")");
    }
    head.append("\nPid: ").appendDecimal(::getpid());
    head.append("\nTid: ").appendDecimal(threadId);
    head.append("\nBacktrace:\n");
    bool done = head.writeTo(fd);

    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);

    done = writeFully(fd, "Maps:\n", 6) && done;
    done = copyFile("/proc/self/maps", fd) && done;
    done = ::close(fd) == 0 && done;
    return done;
}

}  // namespace crash
