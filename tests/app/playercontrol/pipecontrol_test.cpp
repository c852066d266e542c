#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <regex>

#include <nlohmann/json.hpp>

#include <common/signalstack.h>
#include <common/testclock.h>
#include <winpipe/pipeserver.h>

#include "pipeclient.h"
#include "playercontrol/pipecontrol.h"
#include "support/logcapture.h"
#include "support/scopedenvironment.h"

namespace {

using nlohmann::json;

// A pipe server on a worker thread of its own that answers every message with "<message>!".
class Worker {
public:
    Worker() {
        m_pipe->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::started, m_pipe, &PipeControl::startWork);
        QObject::connect(
            m_pipe, &PipeControl::workFinished, m_pipe, [this] { ++m_finished; },
            Qt::DirectConnection);
        PipeControl* pipe = m_pipe;
        m_pipe->setReadCallback([this, pipe](const QString& message) {
            m_ownSignalStack = SignalStack::installedOnThisThread() ? 1 : 0;
            pipe->writePipeMsg(message + QStringLiteral("!\n"));
        });
        m_thread.start();
    }
    ~Worker() { stop(); }

    void stop() {
        if (m_thread.isRunning()) {
            m_pipe->finishWork();
            m_thread.quit();
            m_thread.wait();
            delete m_pipe;
        }
    }
    int finished() const { return m_finished; }
    // Whether the pipe's thread had an alternate signal stack of its own at the last message
    // (-1 before any).
    int ownSignalStack() const { return m_ownSignalStack; }

private:
    QThread m_thread;
    PipeControl* m_pipe = new PipeControl;
    std::atomic<int> m_finished{0};
    std::atomic<int> m_ownSignalStack{-1};
};

class PipeControlTest : public ::testing::Test {
protected:
    QTemporaryDir m_runtime;
    testsupport::ScopedEnvironment m_runtimeVariable{
        "XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()).toStdString()};
    testsupport::LogCapture m_log;
};

TEST_F(PipeControlTest, StoppingEndsTheWorkOnceWhateverItWaitedFor) {
    Worker idle;
    QDeadlineTimer deadline(60000);
    while (!m_log.contains("client connection...") && !deadline.hasExpired()) {
        QThread::msleep(10);
    }
    idle.stop();
    EXPECT_EQ(idle.finished(), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(winpipe::pipePath("VantroPipe"))));
}

TEST_F(PipeControlTest, ThePipesThreadHasAnAlternateSignalStackOfItsOwn) {
    // So that a stack overflow there still leaves a crash report.
    Worker worker;
    const json plan = {
        {"socket", winpipe::pipePath("VantroPipe")},
        {"sessions", {{{"waitForServer", true}, {"steps", {apptest::sendStep("hello")}}}}}};
    ASSERT_EQ(apptest::runPipeClient(plan)["sessions"][0]["replies"], json::array({"hello!"}));
    EXPECT_EQ(worker.ownSignalStack(), 1);
}

TEST_F(PipeControlTest, ASecondServerKeepsTryingAndLeavesTheFirstAlone) {
    auto first = std::make_unique<Worker>();
    const json plan = {
        {"socket", winpipe::pipePath("VantroPipe")},
        {"sessions", {{{"waitForServer", true}, {"steps", {apptest::sendStep("hello")}}}}}};
    ASSERT_EQ(apptest::runPipeClient(plan)["sessions"][0]["replies"], json::array({"hello!"}));

    Worker second;
    const std::string refusal = "Failed to create named " + winpipe::pipePath("VantroPipe") +
                                ". Error: " + std::to_string(EADDRINUSE);
    QDeadlineTimer deadline(60000);
    while (!m_log.contains(refusal) && !deadline.hasExpired()) {
        QThread::msleep(10);
    }
    EXPECT_TRUE(m_log.contains(refusal)) << m_log.text();
    EXPECT_EQ(apptest::runPipeClient(plan)["sessions"][0]["replies"], json::array({"hello!"}));

    // The second takes the pipe once the first has gone: it kept trying, and said so once.
    first.reset();
    EXPECT_EQ(apptest::runPipeClient(plan)["sessions"][0]["replies"], json::array({"hello!"}));
    EXPECT_TRUE(m_log.contains("Named " + winpipe::pipePath("VantroPipe") + " created after "));
    EXPECT_EQ(m_log.text().find(refusal), m_log.text().rfind(refusal)) << m_log.text();
    second.stop();
    EXPECT_EQ(second.finished(), 1);
}

TEST_F(PipeControlTest, APipeThatCantBeMadeIsReportedOnceThenOnceAMinute) {
    // Without a runtime folder, and with the pipe's folder made by another user (or open to
    // others): the pipe can't be made, and every retry fails the same way.
    QTemporaryDir state;
    testsupport::ScopedEnvironment stateHome("XDG_STATE_HOME",
                                             QFile::encodeName(state.path()).toStdString());
    testsupport::ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const QByteArray folder = QFile::encodeName(state.filePath(QStringLiteral("kinora")));
    ASSERT_EQ(winpipe::pipePath("VantroPipe"), folder.toStdString() + "/VantroPipe");
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    TestClock clock;
    const std::string refusal = "Failed to create named " + winpipe::pipePath("VantroPipe");
    const auto reports = [this, &refusal] {
        const std::string text = m_log.text();
        int count = 0;
        for (auto at = text.find(refusal); at != std::string::npos;
             at = text.find(refusal, at + 1)) {
            ++count;
        }
        return count;
    };

    Worker failing;
    QDeadlineTimer deadline(60000);
    while (reports() == 0 && !deadline.hasExpired()) {
        QThread::msleep(10);
    }
    ASSERT_EQ(reports(), 1);
    // It keeps trying every 200 ms; within the minute none of the retries logs anything.
    const std::size_t logged = m_log.text().size();
    QThread::msleep(1000);
    EXPECT_EQ(m_log.text().size(), logged) << m_log.text();
    clock.advance(59000);
    QThread::msleep(500);
    EXPECT_EQ(reports(), 1) << m_log.text();

    // A minute after the first: one more, with the count of failures since.
    clock.advance(1000);
    deadline = QDeadlineTimer(60000);
    while (reports() == 1 && !deadline.hasExpired()) {
        QThread::msleep(10);
    }
    EXPECT_EQ(reports(), 2);
    EXPECT_TRUE(std::regex_search(m_log.text(), std::regex(" \\(([1-9][0-9]*) failures since "
                                                           "the last report\\)")))
        << m_log.text();
    failing.stop();
    EXPECT_EQ(failing.finished(), 1);
}

}  // namespace
