// A program that installs the crash handler on the folder given and then crashes as asked:
//   crash_helper <folder> fault        writes to an unmapped address in crashInKnownFunction
//   crash_helper <folder> thread       the same, on a second thread
//   crash_helper <folder> overflow     overflows the stack of a second thread that took an
//                                      alternate signal stack as the program's threads do
//   crash_helper <folder> raise <n>    raises signal n
//   crash_helper <folder> gone         removes the folder first: the dump can't be written
// The handler's callback writes "callback <folder> <id> <succeeded>" to standard error.

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <common/signalstack.h>
#include <crash/crashhandler.h>
#include <crash/signalsafetext.h>

namespace {

bool reportDump(const char* folder, const char* id, void*, bool succeeded) {
    crash::SignalSafeText<1024> line;
    line.append("callback ").append(folder).append(" ").append(id).append(" ");
    line.append(succeeded ? "1" : "0").append("\n");
    line.writeTo(STDERR_FILENO);
    return succeeded;
}

}  // namespace

// Calls itself until the stack runs out; the array keeps every frame on the stack.
extern "C" __attribute__((noinline)) int overflowTheStack(int depth) {
    volatile char frame[1024];
    frame[depth % sizeof(frame)] = static_cast<char>(depth);
    return overflowTheStack(depth + 1) + frame[0];
}

// Not inlined and not static, so that the backtrace names it.
extern "C" __attribute__((noinline)) void crashInKnownFunction() {
    *reinterpret_cast<volatile int*>(16) = 1;
}

int main(int argc, char* argv[]) {
    if (argc < 3) {
        return 2;
    }
    // No core file for a crash on purpose.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    const std::string folder = argv[1];
    const std::string mode = argv[2];
    crash::CrashHandler handler(folder, &reportDump, nullptr);
    // The identifier is known before the crash.
    const std::string announce = "dump " + handler.dumpPath() + "\n";
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, announce.data(), announce.size());

    if (mode == "fault") {
        crashInKnownFunction();
    } else if (mode == "thread") {
        std::thread([] { crashInKnownFunction(); }).join();
    } else if (mode == "overflow") {
        std::thread([] {
            SignalStack::ensureForThisThread();
            overflowTheStack(0);
        }).join();
    } else if (mode == "raise" && argc > 3) {
        ::raise(std::atoi(argv[3]));
    } else if (mode == "gone") {
        ::rmdir(folder.c_str());
        crashInKnownFunction();
    }
    return 3;
}
