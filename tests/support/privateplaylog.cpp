#include "support/privateplaylog.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include "base/postedwork.h"
#include "playerbase/utilities/playerpath.h"
#include "playlog/playlog.h"
#include "support/guiapp.h"

namespace testsupport {

std::string privatePlayLogFolder() {
    static const QTemporaryDir folder;
    return folder.path().toStdString();
}

void onThreadThatEnds(const std::function<void()>& work) {
    QThread thread;
    QObject context;
    context.moveToThread(&thread);
    thread.start();
    // Handed over and waited for with marks and locks of ours, which race checkers see (they do
    // not see Qt's queue or wait). The thread's last act, connected after what `work` connected
    // to its end, takes the same lock, so everything the thread did is seen after the wait.
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    postWork(&context, [&] {
        work();
        QObject::connect(
            &thread, &QThread::finished, &thread, [&mutex] { std::lock_guard lock(mutex); },
            Qt::DirectConnection);
        std::lock_guard lock(mutex);
        done = true;
        ran.notify_one();
    });
    {
        std::unique_lock lock(mutex);
        ran.wait(lock, [&done] { return done; });
    }
    thread.quit();
    thread.wait();
    std::lock_guard lock(mutex);
}

void usePrivatePlayLog() {
    // The play log's timer needs the application; tests that paint need it to be a GUI one.
    ensureGuiApplication();
    // Started on a thread that ends at once: the folder stays chosen, and no timer is left on
    // the test's thread for the play log's own tests to find.
    onThreadThatEnds([] { PlayLog::getInstance().init(privatePlayLogFolder()); });
}

namespace {

// The player's data folder is private too, so the play log's default folder ("play_log" under
// it) is never the working folder.
class PrivatePlayLog : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(m_dataFolder.isValid());
        PlayerPath::getInstance().setorvaneBaseDir(
            QDir(m_dataFolder.path()).filePath(QStringLiteral("data/")).toStdString());
        usePrivatePlayLog();
    }

private:
    QTemporaryDir m_dataFolder;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new PrivatePlayLog);

}  // namespace

}  // namespace testsupport
