#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>

#include <nlohmann/json.hpp>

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
        m_pipe->setReadCallback([pipe](const QString& message) {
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

private:
    QThread m_thread;
    PipeControl* m_pipe = new PipeControl;
    std::atomic<int> m_finished{0};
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

TEST_F(PipeControlTest, ASecondServerKeepsTryingAndLeavesTheFirstAlone) {
    Worker first;
    const json plan = {
        {"socket", winpipe::pipePath("VantroPipe")},
        {"sessions", {{{"waitForServer", true}, {"steps", {apptest::sendStep("hello")}}}}}};
    ASSERT_EQ(apptest::runPipeClient(plan)["sessions"][0]["replies"], json::array({"hello!"}));

    Worker second;
    const std::string refusal = "Failed to create named " + winpipe::pipePath("VantroPipe") +
                                ". Error: " + std::to_string(EADDRINUSE);
    QDeadlineTimer deadline(60000);
    // Two refusals: it tries again after the first.
    while (m_log.text().find(refusal) == m_log.text().rfind(refusal) && !deadline.hasExpired()) {
        QThread::msleep(10);
    }
    EXPECT_NE(m_log.text().find(refusal), m_log.text().rfind(refusal)) << m_log.text();
    EXPECT_EQ(apptest::runPipeClient(plan)["sessions"][0]["replies"], json::array({"hello!"}));
    second.stop();
    EXPECT_EQ(second.finished(), 1);
    EXPECT_EQ(apptest::runPipeClient(plan)["sessions"][0]["replies"], json::array({"hello!"}));
}

}  // namespace
