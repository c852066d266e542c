/*
 * Installs a crash handler that writes minidumps into a private folder. After each dump it writes
 * a text file of run details beside the dump and may start a reporter program and wait for it.
 * createCrashHandler does all formatting and allocation up front, into the shared g_settings. The
 * crash-time path (onMinidumpWritten, writeCrashInfo, runReporter) then uses only system calls and
 * fixed-size buffers. g_prepared gates that path: it is false while the settings are being rebuilt
 * and becomes true only when they are complete.
 */
#include "nqexceptionhandler.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <atomic>
#include <csignal>
#include <vector>

#include <common/filehelper.h>
#include <crash/signalsafetext.h>

extern char** environ;

namespace {

// Everything the crash-time code reads, made at installation.
struct CrashSettings {
    QDateTime startTime;
    QString extraArgument;
    QString applicationName;
    QString reporterProgram;
    bool reporterStart = false;
    NQExceptionHandler::UserCallback userCallback = nullptr;

    // The five argument lines and the start time line, each ending with "\n".
    QByteArray infoLines;
    // Seconds to add to UTC for local time.
    long utcOffset = 0;
    // The reporter's program and argument vector (null-terminated).
    QByteArray reporterPath;
    std::vector<QByteArray> reporterArguments;
    // Points into the buffers of reporterArguments and ends with a null pointer, as execve
    // expects.
    std::vector<char*> reporterArgv;
};

CrashSettings g_settings;
std::atomic<bool> g_prepared{false};

// Local "yyyy-MM-dd HH:mm:ss" of `seconds` since the epoch, already shifted to local time.
template <std::size_t Size>
void appendDateTime(crash::SignalSafeText<Size>& text, long long seconds) {
    // This is floor division: seconds = -1 gives days 0 and rest -1, which is corrected to day -1
    // and 86399 s, that is 1969-12-31 23:59:59.
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date of a day count since 1970-01-01 (proleptic Gregorian calendar).
    days += 719468;
    // Years are counted from March, so Jan and Feb add one to the year. Trace for seconds 0: days
    // 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306, monthIndex 10, day 1, month 1,
    // year 1970.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    text.appendDecimal(year, 4).append("-").appendDecimal(month, 2).append("-");
    text.appendDecimal(day, 2).append(" ").appendDecimal(rest / 3600, 2).append(":");
    text.appendDecimal(rest / 60 % 60, 2).append(":").appendDecimal(rest % 60, 2);
}

}  // namespace

std::unique_ptr<crash::CrashHandler> NQExceptionHandler::createCrashHandler(
    const QString& dumpFolder, const QString& reporterProgram, bool reporterStart,
    const QString& applicationName, const QString& extraArgument, UserCallback userCallback) {
    // Cleared first, so a crash during reinstallation finds the settings unprepared rather than
    // half rewritten.
    g_prepared = false;
    g_settings.startTime = QDateTime::currentDateTime();
    g_settings.extraArgument = extraArgument;
    g_settings.applicationName = applicationName;
    g_settings.reporterProgram = reporterProgram;
    g_settings.reporterStart = reporterStart;
    g_settings.userCallback = userCallback;

    // Dumps hold what was in memory: the folder is made accessible to its owner only.
    if (dumpFolder.isEmpty() ||
        !FileHelper::makePrivateDir(QFile::encodeName(dumpFolder).toStdString())) {
        qDebug("NQExceptionHandler initialization failed!");
        return nullptr;
    }
    auto handler =
        std::make_unique<crash::CrashHandler>(QFile::encodeName(dumpFolder).toStdString(),
                                              &NQExceptionHandler::onMinidumpWritten, nullptr);

    // These five values, in this order, are both the first lines of every crash text and the
    // reporter's arguments after its program path.
    const QStringList arguments = {
        QFile::decodeName(QByteArray::fromStdString(handler->dumpPath())),
        extraArgument,
        QCoreApplication::applicationName(),
        applicationName,
        QCoreApplication::applicationFilePath(),
    };
    QByteArray lines;
    for (const auto& argument : arguments) {
        lines += argument.toUtf8() + '\n';
    }
    lines += "StartTime:" +
             g_settings.startTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() + '\n';
    g_settings.infoLines = lines;
    // The offset is taken once, at installation, and crash times are shifted by it instead of
    // looking up the time zone at crash time.
    g_settings.utcOffset = g_settings.startTime.offsetFromUtc();

    g_settings.reporterPath = QFile::encodeName(reporterProgram);
    g_settings.reporterArguments.clear();
    g_settings.reporterArguments.push_back(g_settings.reporterPath);
    for (const auto& argument : arguments) {
        g_settings.reporterArguments.push_back(argument.toUtf8());
    }
    g_settings.reporterArgv.clear();
    for (auto& argument : g_settings.reporterArguments) {
        g_settings.reporterArgv.push_back(argument.data());
    }
    g_settings.reporterArgv.push_back(nullptr);
    g_prepared = true;
    return handler;
}

bool NQExceptionHandler::onMinidumpWritten(const char* dumpFolder, const char* dumpId, void*,
                                           bool succeeded) {
    // A failed dump or an unfinished installation skips the text file, the callback and the
    // reporter.
    if (!succeeded || !g_prepared) {
        return false;
    }
    // The buffer holds a full path plus a slash, the dump id and ".txt".
    crash::SignalSafeText<PATH_MAX + 64> file;
    file.append(dumpFolder).append("/").append(dumpId).append(".txt");
    writeCrashInfo(file.text());
    if (g_settings.userCallback != nullptr) {
        g_settings.userCallback();
    }
    return g_settings.reporterStart ? runReporter() : true;
}

void NQExceptionHandler::writeCrashInfo(const char* file) {
    if (file == nullptr || file[0] == '\0') {
        return;
    }
    // The file is created readable and writable by its owner only, like the folder, and O_CLOEXEC
    // keeps the descriptor from reaching the reporter.
    const int fd = ::open(file, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    crash::writeFully(fd, g_settings.infoLines.constData(),
                      static_cast<std::size_t>(g_settings.infoLines.size()));
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    crash::SignalSafeText<64> currentTime;
    currentTime.append("CurrentTime:");
    appendDateTime(currentTime, static_cast<long long>(now.tv_sec) + g_settings.utcOffset);
    currentTime.append("\n");
    currentTime.writeTo(fd);
    ::close(fd);
}

bool NQExceptionHandler::runReporter() {
    // Without a reporter path nothing is started and the answer is false.
    if (g_settings.reporterPath.isEmpty()) {
        return false;
    }
    // A plain clone: fork() runs the process's fork handlers, which a crashed process can't.
    const long pid = ::syscall(SYS_clone, static_cast<long>(SIGCHLD), 0L, 0L, 0L, 0L);
    if (pid < 0) {
        return false;
    }
    // The child replaces itself with the reporter. If execve fails it leaves with status 127
    // through _exit, which runs no exit handlers.
    if (pid == 0) {
        ::execve(g_settings.reporterPath.constData(), g_settings.reporterArgv.data(), environ);
        ::_exit(127);
    }
    int status = 0;
    // A wait interrupted by a signal is retried, and any other failure gives false.
    while (::waitpid(static_cast<pid_t>(pid), &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    // True only when the reporter exited normally with status 0; being killed by a signal counts
    // as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
