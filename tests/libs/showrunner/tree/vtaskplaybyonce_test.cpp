/*
 * Checks that a play-once task marks itself finished and hides its task item once its playing list
 * has shown every page, and that completion under a constraint without playByOnce leaves it
 * playing. The fixture drives time in ticks: it advances the scene clock, then calls checkOutTime,
 * then checkInTime, then pumps the single-threaded scene. Results are read from the scene journal,
 * as setVisible arguments and createItem counts on the task item "rootqml/1", and from log lines
 * counted by their text.
 */
#include <gtest/gtest.h>

#include "support/logcapture.h"
#include "support/treetesting.h"
#include "tree/vpagelist.h"
#include "tree/vtaskplaybyonce.h"

namespace {

using namespace testsupport;

// Lines of `logs` with `message` written from `file`.
std::size_t linesFrom(const LogCapture& logs, const std::string& message, const std::string& file) {
    // The needle is the message, then " \n //", then the file name and a colon, so only lines
    // logged from that file count. Searching again from at + 1 also counts matches that overlap.
    const std::string text = logs.text();
    const std::string needle = message + " \n //" + file + ":";
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

class PlayOnceTask : public ::testing::Test {
protected:
    // Order matters: due pages are ended on the advanced clock before the task checks in, and the
    // pump delivers any queued signals before the test looks at the results.
    void tick(VTask& task, int ms) {
        scene.clock().advance(ms);
        task.checkOutTime();
        task.checkInTime();
        SingleThreadScene::pump();
    }

    // Arguments of each setVisible call on the task item, in call order. For example, {"true",
    // "false"} means the item was shown once and then hidden once.
    std::vector<std::string> taskItemVisibility() const {
        std::vector<std::string> values;
        for (const auto& entry : scene.journal.calls("setVisible", "rootqml/1")) {
            values.push_back(entry.argument);
        }
        return values;
    }

    // The same constraint that constraintOf builds from its id, priority and list, with playByOnce
    // set on top.
    static lw::DispatchConstraint onceOf(int id, int priority, lw::PlayList list) {
        lw::DispatchConstraint c = constraintOf(id, priority, std::move(list));
        c.playByOnce = true;
        return c;
    }

    SingleThreadScene scene;
};

TEST_F(PlayOnceTask, HidesItsListOnceItHasPlayedAllPagesAndStaysFinished) {
    // Two pages of 10000 ms each: after the first tick the list is still on page 2, and after the
    // second tick every page has played.
    VTaskPlayByOnce task(scene.taskItem,
                         {onceOf(1, 1, playListOf(10, {timedPage(1, 10000), timedPage(2, 10000)}))},
                         1, nullptr);
    SingleThreadScene::pump();
    EXPECT_FALSE(task.isPreview());
    LogCapture logs;
    tick(task, 10000);
    EXPECT_FALSE(task.isFinished());
    tick(task, 10000);
    EXPECT_TRUE(task.isFinished());
    EXPECT_EQ(linesFrom(logs, "playbyonce finish", "vtaskplaybyonce.cpp"), 1u);
    EXPECT_EQ(taskItemVisibility(), (std::vector<std::string>{"true", "false"}));
    // The list moves to no further page, and later reports change nothing.
    const auto pages = scene.journal.calls("createItem", "rootqml/1").size();
    task.viewCompleted(nullptr, task.normalPageList());
    tick(task, 10000);
    EXPECT_EQ(linesFrom(logs, "playbyonce finish", "vtaskplaybyonce.cpp"), 1u);
    // An unchanged createItem count shows that neither the extra report nor the later tick built
    // another page.
    EXPECT_EQ(scene.journal.calls("createItem", "rootqml/1").size(), pages);
    EXPECT_EQ(taskItemVisibility(), (std::vector<std::string>{"true", "false"}));
}

TEST_F(PlayOnceTask, CompletionUnderAConstraintThatIsNotPlayOncePlaysOn) {
    // The play-once constraint is not the one that plays (lower priority).
    VTaskPlayByOnce task(scene.taskItem,
                         {onceOf(1, 1, playListOf(10, {timedPage(1, 10000)})),
                          constraintOf(2, 5, playListOf(20, {timedPage(2, 10000)}))},
                         1, nullptr);
    SingleThreadScene::pump();
    // Priority 5 wins over priority 1, so list 20 plays and the play-once list 10 does not.
    ASSERT_EQ(task.normalPageList()->getId(), 20);
    LogCapture logs;
    tick(task, 10000);
    // This reports completion of list 20. Because that list's constraint is not play-once, no
    // finish is logged and the item is never hidden.
    task.viewCompleted(nullptr, task.normalPageList());
    EXPECT_FALSE(task.isFinished());
    EXPECT_EQ(linesFrom(logs, "playbyonce finish", "vtaskplaybyonce.cpp"), 0u);
    EXPECT_EQ(taskItemVisibility(), (std::vector<std::string>{"true"}));
}

}  // namespace
