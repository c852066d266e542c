// A node's handle on a scene item, used from a second thread as the schedule thread uses it:
// the item is read on its own thread only, and work for an item that has gone is dropped.
// CTest label "threads".

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include "node/sceneitemref.h"
#include "support/fakesceneitem.h"
#include "support/scenejournal.h"
#include "support/testapplication.h"

namespace {

using testsupport::FakeSceneItem;
using testsupport::SceneJournal;

class SceneItemRefThreads : public ::testing::Test {
protected:
    SceneItemRefThreads() {
        testsupport::application();
        root = std::make_unique<FakeSceneItem>(FakeSceneItem::Level::Root, &journal, nullptr,
                                               QStringLiteral("rootqml"));
        item = new FakeSceneItem(FakeSceneItem::Level::Task, &journal, root.get(),
                                 QStringLiteral("1"));
    }

    static void pump() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Runs `work` on a thread of its own, serving this thread's events until it has ended.
    static void onOtherThread(const std::function<void()>& work) {
        std::atomic<bool> done{false};
        std::thread other([&work, &done] {
            work();
            done = true;
        });
        QDeadlineTimer deadline(20000);
        while (!done && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        other.join();
    }

    SceneJournal journal;
    std::unique_ptr<FakeSceneItem> root;
    FakeSceneItem* item = nullptr;
};

TEST_F(SceneItemRefThreads, WorkFromAnotherThreadRunsOnTheItemsThread) {
    const SceneItemRef ref = SceneItemRef(root.get(), root.get()).below(item);
    QThread* ranOn = nullptr;
    QObject* seen = nullptr;
    bool called = false;
    onOtherThread([&] {
        ref.setVisible(true);
        called = ref.call([&](QObject* target) {
            ranOn = QThread::currentThread();
            seen = target;
        });
        // Asked for off its thread, the handle gives no item.
        EXPECT_EQ(ref.get(), nullptr);
    });
    pump();
    EXPECT_TRUE(called);
    EXPECT_EQ(ranOn, QThread::currentThread());
    EXPECT_EQ(seen, item);
    EXPECT_EQ(ref.get(), item);
    ASSERT_EQ(journal.calls("setVisible", "rootqml/1").size(), 1u);
    EXPECT_EQ(journal.calls("setVisible", "rootqml/1")[0].argument, "true");
}

TEST_F(SceneItemRefThreads, AnItemThatGoesBeforeItsWorkRunsIsNotTouched) {
    const SceneItemRef ref = SceneItemRef(root.get(), root.get()).below(item);
    std::atomic<int> ran{0};
    // Posted from the other thread while this one serves nothing.
    std::thread other([&] {
        ref.post([&ran](QObject*) { ++ran; });
        ref.pause();
        ref.deleteLater();
    });
    other.join();
    // The item goes on its own thread while its calls are still queued to the root item.
    delete item;
    pump();
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(journal.calls("pause").empty());
    EXPECT_EQ(ref.get(), nullptr);
    bool called = true;
    onOtherThread([&] { called = ref.call([&ran](QObject*) { ++ran; }); });
    EXPECT_FALSE(called);
    EXPECT_EQ(ran, 0);
}

TEST_F(SceneItemRefThreads, AHandleWithoutRootPostsToTheItemOnItsOwnThread) {
    const SceneItemRef ref(item);
    const SceneItemRef child = ref.below(root.get());
    ref.restart();
    child.raiseZ();
    EXPECT_TRUE(journal.calls("restart").empty());
    pump();
    EXPECT_EQ(journal.calls("restart", "rootqml/1").size(), 1u);
    EXPECT_EQ(journal.calls("raiseZ", "rootqml").size(), 1u);
    // Equal only to itself: two handles of one item are two links.
    EXPECT_TRUE(ref == ref);
    EXPECT_FALSE(ref == SceneItemRef(item));
    EXPECT_EQ(ref.address(), SceneItemRef(item).address());
    EXPECT_FALSE(SceneItemRef().isSet());
    EXPECT_FALSE(SceneItemRef().call([](QObject*) {}));
}

}  // namespace
