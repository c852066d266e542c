/*
 * Tests the crash handler by running a separate helper program on a dump folder and a mode such as
 * fault, thread or raise, so crashes end the helper rather than the test run. runHelper collects
 * how the helper ended, the dump path it prints on standard output, and its standard error, where
 * a callback line reports the dump. readDump splits a dump file into header, backtrace and memory
 * map. functionsIn maps backtrace addresses through that map to file offsets and resolves them
 * with addr2line. The last test instead builds a handler in process and checks the signal action
 * and alternate stack it sets up and gives back.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <crash/crashhandler.h>

namespace {

// crashed is true only when the helper ended by a signal, and signal then holds that signal's
// number, which QProcess reports as the exit code of a crash exit. Every field stays empty if the
// helper does not finish.
struct HelperRun {
    bool crashed = false;
    int signal = 0;
    QString dumpPath;
    QString errors;
};

// Runs the helper on `folder` with `arguments` until it ends, with `environment` added to this
// process's.
HelperRun runHelper(const QString& folder, const QStringList& arguments,
                    const QStringList& environment = {}) {
    QProcess helper;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : environment) {
        // Each entry is "NAME=value", split at the first '='; the value keeps any further '='
        // characters.
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    }
    helper.setProcessEnvironment(variables);
    helper.start(QStringLiteral(CRASH_HELPER_PATH), QStringList{folder} + arguments);
    HelperRun run;
    // A helper still running after 60 seconds is killed and reported with no crash and no dump
    // path, so the test fails instead of hanging.
    if (!helper.waitForFinished(60000)) {
        helper.kill();
        helper.waitForFinished();
        return run;
    }
    run.crashed = helper.exitStatus() == QProcess::CrashExit;
    run.signal = run.crashed ? helper.exitCode() : 0;
    const QString out = QString::fromUtf8(helper.readAllStandardOutput());
    // MultilineOption lets ^ and $ match at every line, so the path is taken from the first output
    // line that starts with "dump ".
    const auto match =
        QRegularExpression(QStringLiteral("^dump (.*)$"), QRegularExpression::MultilineOption)
            .match(out);
    run.dumpPath = match.captured(1);
    run.errors = QString::fromUtf8(helper.readAllStandardError());
    return run;
}

struct Dump {
    QStringList head;       // the lines before the backtrace
    QStringList backtrace;  // one line per frame
    QStringList maps;
};

Dump readDump(const QString& path) {
    QFile file(path);
    Dump dump;
    if (!file.open(QIODevice::ReadOnly)) {
        return dump;
    }
    // Lines go to head until "Backtrace:", then to backtrace until "Maps:". The marker lines are
    // left out, and empty lines are dropped by the split. An unreadable file gives an empty Dump,
    // which then fails the head-size assertions.
    QStringList* part = &dump.head;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (line == QLatin1String("Backtrace:")) {
            part = &dump.backtrace;
        } else if (line == QLatin1String("Maps:")) {
            part = &dump.maps;
        } else {
            part->append(line);
        }
    }
    return dump;
}

// The functions the backtrace's frames in `binary` belong to, resolved with addr2line from the
// frames' addresses and the dump's memory map.
QStringList functionsIn(const Dump& dump, const QString& binary) {
    struct Mapping {
        quint64 start, end, offset;
        QString file;
    };
    QList<Mapping> mappings;
    for (const QString& line : dump.maps) {
        // Map lines follow the /proc maps layout: range, permissions, offset, device, inode, path.
        // Lines with fewer than six fields name no file and are skipped.
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() < 6) {
            continue;
        }
        const QStringList range = fields[0].split('-');
        mappings.append({range[0].toULongLong(nullptr, 16), range[1].toULongLong(nullptr, 16),
                         fields[2].toULongLong(nullptr, 16), fields[5]});
    }
    QStringList offsets;
    const QRegularExpression address(QStringLiteral("\\[0x([0-9a-f]+)\\]$"));
    for (const QString& frame : dump.backtrace) {
        const auto match = address.match(frame);
        if (!match.hasMatch()) {
            continue;
        }
        // A return address points past its call: one byte back is inside the caller.
        const quint64 at = match.captured(1).toULongLong(nullptr, 16) - 1;
        for (const auto& m : mappings) {
            if (at >= m.start && at < m.end && m.file == binary) {
                // File offset = address − mapping start + mapping offset. For example,
                // 0x5555555561a4 in a mapping starting at 0x555555555000 with offset 0x1000 gives
                // 0x21a4.
                offsets.append(QStringLiteral("0x%1").arg(at - m.start + m.offset, 0, 16));
            }
        }
    }
    if (offsets.isEmpty()) {
        return {};
    }
    QProcess addr2line;
    addr2line.start(QStringLiteral(ADDR2LINE_PATH),
                    QStringList{QStringLiteral("-f"), QStringLiteral("-e"), binary} + offsets);
    addr2line.waitForFinished(60000);
    QStringList functions;
    const QStringList lines = QString::fromUtf8(addr2line.readAllStandardOutput()).split('\n');
    // With -f, addr2line prints two lines per address, the function and then file:line, so every
    // other line starting with the first is a function name; an incomplete last pair is skipped.
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        functions.append(lines[i]);
    }
    return functions;
}

TEST(CrashHandlerTest, AFaultLeavesOneDumpWhoseBacktraceResolvesToTheFaultingFunction) {
    QTemporaryDir folder;
    const HelperRun run = runHelper(folder.path(), {QStringLiteral("fault")});
    EXPECT_TRUE(run.crashed);
    EXPECT_EQ(run.signal, SIGSEGV);
    ASSERT_FALSE(run.dumpPath.isEmpty());
    // Only one file may be in the folder, the dump itself, named as a version 4 UUID followed by
    // ".dmp".
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QFileInfo(run.dumpPath).fileName()});
    EXPECT_TRUE(QFileInfo(run.dumpPath)
                    .fileName()
                    .contains(QRegularExpression(
                        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                       "[0-9a-f]{12}\\.dmp$"))));
    const QString id = QFileInfo(run.dumpPath).completeBaseName();
    // The id is the dump's name without ".dmp". The final 1 is what a written dump reports,
    // against the 0 expected when the dump cannot be written.
    EXPECT_TRUE(run.errors.contains(QStringLiteral("callback %1 %2 1\n").arg(folder.path(), id)))
        << run.errors.toStdString();

    const Dump dump = readDump(run.dumpPath);
    // Five header lines: signal, code, fault address, process and thread; the id is the second
    // word of the process and thread lines.
    ASSERT_EQ(dump.head.size(), 5);
    EXPECT_EQ(dump.head[0], QStringLiteral("Signal: 11 (SIGSEGV)"));
    EXPECT_EQ(dump.head[1], QStringLiteral("Code: %1").arg(SEGV_MAPERR));
    EXPECT_EQ(dump.head[2], QStringLiteral("Fault address: 0x10"));
    const QString pid = dump.head[3].section(' ', 1);
    EXPECT_EQ(dump.head[4], QStringLiteral("Tid: ") + pid);  // the main thread
    EXPECT_FALSE(dump.maps.isEmpty());
    EXPECT_TRUE(functionsIn(dump, QStringLiteral(CRASH_HELPER_PATH))
                    .contains(QStringLiteral("crashInKnownFunction")))
        << dump.backtrace.join('\n').toStdString();
}

TEST(CrashHandlerTest, AFaultOnAnotherThreadNamesThatThread) {
    QTemporaryDir folder;
    const HelperRun run = runHelper(folder.path(), {QStringLiteral("thread")});
    EXPECT_EQ(run.signal, SIGSEGV);
    const Dump dump = readDump(run.dumpPath);
    ASSERT_EQ(dump.head.size(), 5);
    // A fault on another thread puts a thread id in the header that differs from the process id.
    EXPECT_NE(dump.head[4].section(' ', 1), dump.head[3].section(' ', 1));
    EXPECT_TRUE(functionsIn(dump, QStringLiteral(CRASH_HELPER_PATH))
                    .contains(QStringLiteral("crashInKnownFunction")));
}

TEST(CrashHandlerTest, AStackOverflowOnAThreadOfTheProgramLeavesADump) {
    QTemporaryDir folder;
    // The address checker would give each thread an alternate stack of its own, which a
    // release build has not.
    const HelperRun run =
        runHelper(folder.path(), {QStringLiteral("overflow")},
                  {QStringLiteral("ASAN_OPTIONS=use_sigaltstack=0:detect_stack_use_after_return=0:"
                                  "detect_leaks=0")});
    EXPECT_EQ(run.signal, SIGSEGV);
    // Even after the thread's stack is used up, the callback reports a written dump and the
    // backtrace still reaches overflowTheStack.
    EXPECT_TRUE(run.errors.contains(QRegularExpression(QStringLiteral("callback .* 1\n"))))
        << run.errors.toStdString();
    const Dump dump = readDump(run.dumpPath);
    ASSERT_EQ(dump.head.size(), 5);
    EXPECT_EQ(dump.head[0], QStringLiteral("Signal: %1 (SIGSEGV)").arg(SIGSEGV));
    EXPECT_NE(dump.head[4].section(' ', 1), dump.head[3].section(' ', 1));
    EXPECT_TRUE(functionsIn(dump, QStringLiteral(CRASH_HELPER_PATH))
                    .contains(QStringLiteral("overflowTheStack")));
}

TEST(CrashHandlerTest, EachHandledSignalIsDumpedAndEndsTheProcessAsItWould) {
    struct Case {
        int signal;
        const char* name;
    };
    // The helper raises each signal on itself, and after the dump it must still end by that same
    // signal.
    const Case cases[] = {{SIGSEGV, "SIGSEGV"},
                          {SIGBUS, "SIGBUS"},
                          {SIGILL, "SIGILL"},
                          {SIGFPE, "SIGFPE"},
                          {SIGABRT, "SIGABRT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const HelperRun run =
            runHelper(folder.path(), {QStringLiteral("raise"), QString::number(c.signal)});
        EXPECT_TRUE(run.crashed);
        EXPECT_EQ(run.signal, c.signal);
        const Dump dump = readDump(run.dumpPath);
        ASSERT_EQ(dump.head.size(), 5);
        EXPECT_EQ(dump.head[0], QStringLiteral("Signal: %1 (%2)").arg(c.signal).arg(c.name));
        // Sent by the process itself, to itself: no fault address.
        EXPECT_EQ(dump.head[1], QStringLiteral("Code: %1").arg(SI_TKILL));
        // With no faulting address, the third line names the sending process instead, which here
        // is the helper's own id.
        EXPECT_EQ(dump.head[2], QStringLiteral("Fault address: none (sent by process %1)")
                                    .arg(dump.head[3].section(' ', 1)));
    }
}

TEST(CrashHandlerTest, ADumpThatCantBeWrittenIsReportedAsSuch) {
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("crash"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const HelperRun run = runHelper(folder, {QStringLiteral("gone")});
    EXPECT_EQ(run.signal, SIGSEGV);
    // The crash still ends the helper by SIGSEGV, the callback ends in 0, and nothing exists at
    // any path it printed.
    EXPECT_TRUE(run.errors.contains(QRegularExpression(QStringLiteral("callback .* 0\n"))))
        << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(run.dumpPath));
}

// Reads the process's SIGSEGV action and alternate stack before, during and after one handler's
// lifetime. While the handler exists, its action differs, uses SA_SIGINFO and SA_ONSTACK, and the
// stack is kAltStackSize bytes. Once the handler is destroyed, the action and stack pointer are
// back as before.
TEST(CrashHandlerTest, GoingAwayRestoresThePreviousActionsAndStack) {
    struct sigaction before {};
    ::sigaction(SIGSEGV, nullptr, &before);
    stack_t stackBefore{};
    ::sigaltstack(nullptr, &stackBefore);
    {
        QTemporaryDir folder;
        crash::CrashHandler handler(QFile::encodeName(folder.path()).toStdString(), nullptr,
                                    nullptr);
        struct sigaction during {};
        ::sigaction(SIGSEGV, nullptr, &during);
        EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
        EXPECT_EQ(during.sa_flags & (SA_SIGINFO | SA_ONSTACK), SA_SIGINFO | SA_ONSTACK);
        stack_t stackDuring{};
        ::sigaltstack(nullptr, &stackDuring);
        EXPECT_EQ(stackDuring.ss_size, crash::CrashHandler::kAltStackSize);
    }
    struct sigaction after {};
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    stack_t stackAfter{};
    ::sigaltstack(nullptr, &stackAfter);
    EXPECT_EQ(stackAfter.ss_sp, stackBefore.ss_sp);
}

}  // namespace
