/*
 * Tests crash-report installation through createCrashHandler. When the folder is empty or names an
 * existing file, the call must return null and emit exactly one debug message, which is caught in
 * g_debugMessages by a temporarily installed Qt message handler. The other tests run the helper
 * program as a child: it installs the handler, prints "installed", and crashes once a line arrives
 * on its standard input. Afterwards they check the .dmp and .txt files it leaves, their
 * permissions, and the seven lines of the text file. In reporter mode they check the arguments a
 * reporter script received.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "crash/nqexceptionhandler.h"

namespace {

// Filled only while keepDebugMessage is the installed Qt handler, and cleared before each case, so
// the comparison sees just the messages from that one createCrashHandler call.
QStringList g_debugMessages;

// Ignores type and context, so warnings count as well as debug text.
void keepDebugMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_debugMessages.append(message);
}

TEST(NQExceptionHandlerTest, WithoutAUsableFolderItSaysSoAndInstallsNothing) {
    QTemporaryDir parent;
    QFile file(parent.filePath(QStringLiteral("crash")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Covers both an empty folder and the path of a regular file; the handler must fail for each
    // rather than turn the file into a folder.
    for (const QString& folder : {QString(), file.fileName()}) {
        SCOPED_TRACE(folder.toStdString());
        g_debugMessages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(&keepDebugMessage);
        auto handler = NQExceptionHandler::createCrashHandler(
            folder, QString(), false, QStringLiteral("KinoraCore"), QString(), nullptr);
        // Restored at once so that gtest's own output and later tests go through the earlier
        // handler again.
        qInstallMessageHandler(previous);
        EXPECT_EQ(handler, nullptr);
        EXPECT_EQ(g_debugMessages,
                  QStringList{QStringLiteral("NQExceptionHandler initialization failed!")});
    }
}

// One helper run; crashed stays false and installed stays invalid when the helper never reported
// that it installed.
struct Crash {
    bool crashed = false;
    int signal = 0;
    QString errors;
    QDateTime installed;
};

// Runs the helper on `folder`, lets it install, waits for the next second to begin so that
// the installation and the crash fall in different seconds, then has it crash.
Crash crashHelper(const QString& folder, const QStringList& arguments) {
    QProcess helper;
    helper.start(QStringLiteral(NQEXCEPTION_HELPER_PATH), QStringList{folder} + arguments);
    Crash crash;
    // The helper writes "installed\n" on standard output once createCrashHandler succeeds; on a
    // timeout or any other first line it is killed, so the QProcess destructor has nothing left to
    // wait for.
    if (!helper.waitForReadyRead(60000) || !helper.readLine().startsWith("installed")) {
        helper.kill();
        helper.waitForFinished();
        return crash;
    }
    crash.installed = QDateTime::currentDateTime();
    const qint64 second = crash.installed.toSecsSinceEpoch();
    // For example, installed at hh:mm:05.700 means the loop sleeps until hh:mm:06, so the crash's
    // CurrentTime falls in a later second than StartTime; the wait is under one second.
    while (QDateTime::currentSecsSinceEpoch() == second) {
        QThread::msleep(10);
    }
    // Any line makes the helper's read return a positive count, and it then writes to address 16.
    helper.write("crash\n");
    helper.closeWriteChannel();
    helper.waitForFinished(60000);
    crash.crashed = helper.exitStatus() == QProcess::CrashExit;
    // After a CrashExit, QProcess reports the signal number as the exit code.
    crash.signal = helper.exitCode();
    crash.errors = QString::fromUtf8(helper.readAllStandardError());
    return crash;
}

// Returns an empty list when the folder holds zero or several .txt files or the file can't be
// opened, so the callers' size asserts fail.
QStringList textLines(const QString& folder) {
    const QStringList texts = QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files);
    if (texts.size() != 1) {
        return {};
    }
    QFile file(folder + "/" + texts[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Because of the trailing newline, split gives a final empty entry, so seven written lines
    // come back as eight.
    return QString::fromUtf8(file.readAll()).split('\n');
}

TEST(NQExceptionHandlerTest, ACrashLeavesTheDumpAndItsTextWithTheInstallationTime) {
    QTemporaryDir parent;
    // Several missing levels: the handler has to create the whole path.
    const QString folder = parent.filePath(QStringLiteral("logs/KinoraCore/crash"));
    const Crash crash = crashHelper(folder, {QStringLiteral("plain")});
    EXPECT_TRUE(crash.crashed);
    EXPECT_EQ(crash.signal, SIGSEGV);
    // Plain mode passes userCallback, which writes this text from inside the crash handling.
    EXPECT_TRUE(crash.errors.contains(QStringLiteral("user callback\n")))
        << crash.errors.toStdString();

    const QStringList dumps = QDir(folder).entryList({QStringLiteral("*.dmp")}, QDir::Files);
    ASSERT_EQ(dumps.size(), 1);
    // The dump's base name is the id that the text file shares.
    const QString id = QFileInfo(dumps[0]).completeBaseName();
    // What the process held in memory is for its owner only.
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        // Keeps the permission bits plus setuid, setgid and sticky, and drops the file-type bits;
        // gives 0 when stat fails, so the expectation fails instead of comparing garbage.
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/" + id + ".dmp"), 0600u);
    EXPECT_EQ(modeOf(folder + "/" + id + ".txt"), 0600u);
    const QStringList lines = textLines(folder);
    ASSERT_EQ(lines.size(), 8);  // seven lines, each ended by "\n"
    EXPECT_EQ(lines[0], folder + "/" + id + ".dmp");
    EXPECT_EQ(lines[1], QStringLiteral("--extra"));
    EXPECT_EQ(lines[2], QStringLiteral("nqexception_helper"));
    EXPECT_EQ(lines[3], QStringLiteral("KinoraCore"));
    // The text file holds the resolved executable path, so a symlinked helper path would not match
    // without canonicalFilePath.
    EXPECT_EQ(lines[4], QFileInfo(QStringLiteral(NQEXCEPTION_HELPER_PATH)).canonicalFilePath());
    EXPECT_EQ(lines[7], QString());

    const auto timeOf = [](const QString& line, const char* label) {
        // Parses what follows the label; an invalid QDateTime results if the format differs.
        return QDateTime::fromString(line.mid(static_cast<int>(qstrlen(label))),
                                     QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    ASSERT_TRUE(lines[5].startsWith(QStringLiteral("StartTime:")));
    ASSERT_TRUE(lines[6].startsWith(QStringLiteral("CurrentTime:")));
    const QDateTime started = timeOf(lines[5], "StartTime:");
    const QDateTime crashed = timeOf(lines[6], "CurrentTime:");
    // Together with the wait across a second boundary, StartTime ≤ install second < CurrentTime
    // shows that CurrentTime is taken at the crash and StartTime before installation.
    EXPECT_LE(started.toSecsSinceEpoch(), crash.installed.toSecsSinceEpoch());
    EXPECT_GT(crashed.toSecsSinceEpoch(), crash.installed.toSecsSinceEpoch());
    EXPECT_LE(crashed, QDateTime::currentDateTime());
}

TEST(NQExceptionHandlerTest, TheReporterGetsTheFiveTextsAfterTheDump) {
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("crash"));
    const QString reporter = parent.filePath(QStringLiteral("reporter.sh"));
    const QString received = parent.filePath(QStringLiteral("received.txt"));
    QFile script(reporter);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes each argument it gets on its own line into received.txt.
    script.write(
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(received).toUtf8());
    script.close();
    // The owner must be able to execute it, or the reporter cannot run.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const Crash crash = crashHelper(folder, {QStringLiteral("reporter"), reporter});
    EXPECT_EQ(crash.signal, SIGSEGV);
    // Reporter mode passes a null callback, so no callback text may appear.
    EXPECT_FALSE(crash.errors.contains(QStringLiteral("user callback")));
    QFile file(received);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(file.readAll()).split('\n');
    // The reporter's arguments are the first five text lines (dump path through executable path);
    // printf ends the last one with a newline, hence the trailing empty string.
    EXPECT_EQ(arguments, textLines(folder).mid(0, 5) + QStringList{QString()});
}

}  // namespace
