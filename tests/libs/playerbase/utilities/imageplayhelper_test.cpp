/*
 * Tests ImagePlayHelper's table, which maps each task key to a list of image paths and a
 * first-play flag, and the way it deletes cached image files. A task with no entry reads as first
 * play with no images. Appending an image clears the flag, and clearing a task deletes its files
 * and forgets the task. The fixture replaces pathhelper_internal's task starter with one that runs
 * the work on the test's thread, so each deletion has finished before the clear call returns.
 * m_started counts how many deletion jobs were started. The last test hits one helper from several
 * threads at once and checks that no entry is lost.
 */
#include "playerbase/utilities/imageplayhelper.h"

#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "utilities/pathhelper_p.h"

namespace {

// Background deletions run at once on the test's thread, and are counted.
class ImagePlayHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The starter's lambda captures this, which is why TearDown has to remove it.
        pathhelper_internal::setTaskStarter([this](std::function<void()> work) {
            ++m_started;
            work();
        });
    }
    // Resetting the starter to empty stops the hook from outliving the fixture it captures.
    void TearDown() override { pathhelper_internal::setTaskStarter({}); }

    // Creates an empty file under the temporary directory and returns its path.
    QString image(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir m_dir;
    ImagePlayHelper helper;
    int m_started = 0;
};

TEST_F(ImagePlayHelperTest, EntriesRememberImagesAndTheFirstPlayFlag) {
    EXPECT_TRUE(helper.getFirstPlayFlag(QStringLiteral("task")));
    EXPECT_TRUE(helper.getImageName(QStringLiteral("task")).isEmpty());

    helper.appendImageName(QStringLiteral("task"), QStringLiteral("/c/a.png"));
    // Appending a duplicate path keeps both copies, and the first append already sets the
    // first-play flag to false.
    helper.appendImageName(QStringLiteral("task"), QStringLiteral("/c/a.png"));
    EXPECT_FALSE(helper.getFirstPlayFlag(QStringLiteral("task")));
    EXPECT_EQ(helper.getImageName(QStringLiteral("task")),
              (QList<QString>{QStringLiteral("/c/a.png"), QStringLiteral("/c/a.png")}));

    // Keys are exact texts.
    EXPECT_TRUE(helper.getFirstPlayFlag(QStringLiteral("Task")));

    helper.setFirstPlayFlag(QStringLiteral("other"), false);
    EXPECT_FALSE(helper.getFirstPlayFlag(QStringLiteral("other")));
    EXPECT_TRUE(helper.getImageName(QStringLiteral("other")).isEmpty());
    // Setting the flag back to true leaves the task's two images in place.
    helper.setFirstPlayFlag(QStringLiteral("task"), true);
    EXPECT_TRUE(helper.getFirstPlayFlag(QStringLiteral("task")));
    EXPECT_EQ(helper.getImageName(QStringLiteral("task")).size(), 2);
}

TEST_F(ImagePlayHelperTest, ClearingATaskDeletesOnlyItsFilesAndForgetsIt) {
    const QString mine = image(QStringLiteral("mine.png"));
    const QString theirs = image(QStringLiteral("theirs.png"));
    helper.appendImageName(QStringLiteral("a"), mine);
    // A path to a file that was never made sits alongside a real one. Clearing still deletes the
    // real file and starts one job for the task.
    helper.appendImageName(QStringLiteral("a"), m_dir.filePath(QStringLiteral("never-made.png")));
    helper.appendImageName(QStringLiteral("b"), theirs);

    helper.clearTaskImageCache(QStringLiteral("a"));
    EXPECT_EQ(m_started, 1);
    EXPECT_FALSE(QFileInfo::exists(mine));
    EXPECT_TRUE(QFileInfo::exists(theirs));
    // After clearing, task "a" reads exactly like a task that was never seen.
    EXPECT_TRUE(helper.getFirstPlayFlag(QStringLiteral("a")));
    EXPECT_TRUE(helper.getImageName(QStringLiteral("a")).isEmpty());

    // Unknown tasks, and tasks without images, start no deletion.
    helper.clearTaskImageCache(QStringLiteral("unknown"));
    helper.setFirstPlayFlag(QStringLiteral("empty"), false);
    helper.clearTaskImageCache(QStringLiteral("empty"));
    // Neither the unknown task nor the task without images started a job, so the count stays at 1.
    EXPECT_EQ(m_started, 1);
    EXPECT_EQ(helper.getImageName(QStringLiteral("b")), (QList<QString>{theirs}));
    EXPECT_TRUE(helper.getFirstPlayFlag(QStringLiteral("empty")));
}

TEST_F(ImagePlayHelperTest, ClearCacheDeletesEveryTasksFilesAndEmptiesTheMap) {
    const QString first = image(QStringLiteral("1.png"));
    const QString second = image(QStringLiteral("2.png"));
    // A directory whose name looks like an image is listed for task "b". It is expected to survive
    // the clear.
    QDir().mkpath(m_dir.filePath(QStringLiteral("folder.png")));
    helper.appendImageName(QStringLiteral("a"), first);
    helper.appendImageName(QStringLiteral("b"), second);
    helper.appendImageName(QStringLiteral("b"), m_dir.filePath(QStringLiteral("folder.png")));
    // Task "c" has a flag but no images, so it starts no deletion job.
    helper.setFirstPlayFlag(QStringLiteral("c"), false);

    helper.clearCache();
    EXPECT_EQ(m_started, 2);  // one per task with images
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo(m_dir.filePath(QStringLiteral("folder.png"))).isDir());
    for (const char* task : {"a", "b", "c"}) {
        EXPECT_TRUE(helper.getFirstPlayFlag(QLatin1String(task))) << task;
        EXPECT_TRUE(helper.getImageName(QLatin1String(task)).isEmpty()) << task;
    }
}

// The schedule and GUI threads use the process-wide helper at once: no image is lost and no
// reader sees a half-changed table.
TEST_F(ImagePlayHelperTest, TasksChangedFromSeveralThreadsKeepEveryImage) {
    constexpr int kThreads = 4;
    constexpr int kImages = 300;
    // The count includes one extra slot so that the main thread's reader loop starts together with
    // the writers.
    std::latch start(kThreads + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const QString own = QStringLiteral("task-%1").arg(t);
            start.arrive_and_wait();
            for (int i = 0; i < kImages; ++i) {
                helper.appendImageName(own, QStringLiteral("/c/%1.png").arg(i));
                // All four threads append to "shared", so it should end with 4 × 300 = 1200
                // entries.
                helper.appendImageName(QStringLiteral("shared"), own);
                // The last round is i = 299, which is odd, so every task's final flag is false.
                helper.setFirstPlayFlag(own, i % 2 == 0);
            }
        });
    }
    start.arrive_and_wait();
    for (int i = 0; i < kImages; ++i) {
        const QList<QString> shared = helper.getImageName(QStringLiteral("shared"));
        helper.getFirstPlayFlag(QStringLiteral("task-0"));
        // While the writers are still running, a reader can only check the upper bound on the
        // shared list's size.
        ASSERT_LE(shared.size(), kThreads * kImages);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(helper.getImageName(QStringLiteral("shared")).size(), kThreads * kImages);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(helper.getImageName(QStringLiteral("task-%1").arg(t)).size(), kImages) << t;
        EXPECT_FALSE(helper.getFirstPlayFlag(QStringLiteral("task-%1").arg(t))) << t;
    }
}

}  // namespace
