#pragma once

// The process's crash handler: on SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT it writes a dump
// into its folder, tells its callback, and lets the signal end the process as it would have.
//
// Installed by construction, for the whole process, until destroyed (the previous actions and
// the installing thread's previous alternate stack come back). The handlers run on an
// alternate stack of kAltStackSize bytes on the installing thread, so that a stack overflow
// there can still be reported; every other thread needs an alternate stack of its own for that
// (the program's threads take one from common's SignalStack as they start). The first thread to crash writes; a thread crashing while it
// does waits for the end. Then the signal's default action is restored and the signal raised
// again.
//
// The dump "<folder>/<id>.dmp" is a text record: the signal, its si_code, the fault address,
// the process and thread ids, the backtrace of the crashing thread (one line per frame as
// backtrace_symbols_fd writes it: "binary(symbol+offset) [address]") and a copy of
// /proc/self/maps, by which the addresses resolve to files and offsets. The identifier is
// chosen at installation.
//
// Everything done at crash time, the callback included, is async-signal-safe.

#include <csignal>
#include <cstddef>
#include <memory>
#include <string>

namespace crash {

class CrashHandler {
public:
    // Called once, inside the signal handler of the crashing thread, with the dump folder, the
    // dump's identifier, the context given at installation and whether the dump was written.
    // It may only make async-signal-safe calls. Its result is kept for the record only: the
    // signal ends the process either way.
    using DumpCallback = bool (*)(const char* dumpFolder, const char* dumpId, void* context,
                                  bool succeeded);

    static constexpr std::size_t kAltStackSize = 64 * 1024;

    CrashHandler(std::string dumpFolder, DumpCallback callback, void* context);
    ~CrashHandler();
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    const std::string& dumpFolder() const { return m_dumpFolder; }
    const std::string& dumpId() const { return m_dumpId; }
    // "<folder>/<id>.dmp".
    const std::string& dumpPath() const { return m_dumpPath; }

private:
    static void handleSignal(int signal, siginfo_t* info, void* context);
    bool writeDump(int signal, const siginfo_t* info, long threadId) const;

    std::string m_dumpFolder;
    std::string m_dumpId;
    std::string m_dumpPath;
    DumpCallback m_callback = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<char[]> m_altStack;
    stack_t m_previousStack{};
    bool m_stackInstalled = false;
    struct sigaction m_previousActions[5] = {};
    CrashHandler* m_previousHandler = nullptr;
};

}  // namespace crash
