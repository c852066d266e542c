// Installs KinoraCore's crash reports on the folder given, writes "installed" to standard output,
// and crashes when a line comes on standard input:
//   nqexception_helper <folder> plain               no reporter; the user callback writes
//                                                   "user callback" to standard error
//   nqexception_helper <folder> reporter <program>  runs <program> after the dump

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>

#include "crash/nqexceptionhandler.h"

namespace {

void userCallback() {
    static const char line[] = "user callback\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line, sizeof(line) - 1);
}

}  // namespace

extern "C" __attribute__((noinline)) void crashAfterInstalling() {
    *reinterpret_cast<volatile int*>(16) = 1;
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        return 2;
    }
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    const bool reporter = arguments[2] == QLatin1String("reporter") && arguments.size() > 3;
    auto handler = NQExceptionHandler::createCrashHandler(
        arguments[1], reporter ? arguments[3] : QString(), reporter, QStringLiteral("KinoraCore"),
        QStringLiteral("--extra"), reporter ? nullptr : &userCallback);
    if (!handler) {
        return 3;
    }
    static const char installed[] = "installed\n";
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, installed, sizeof(installed) - 1);
    char line[16];
    if (::read(STDIN_FILENO, line, sizeof(line)) > 0) {
        crashAfterInstalling();
    }
    return 4;
}
