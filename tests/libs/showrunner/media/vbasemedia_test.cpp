/*
 * Drives VBaseMedia through the MediaChain harness and checks its behaviour. The play window comes
 * from the duration, the scene constraints and the page end, and pauses and office page commands
 * slide it. Video-only controls go to the item. Under sync play a single-shot timer holds the
 * start or visible action until 3000 ms after the region's start. The tests also check what the
 * region hears and in what order, and that items lacking some media signals are connected without
 * Qt warnings. VBaseMediaTestAccess reaches the private sync timer so tests can fire it instead of
 * waiting.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <memory>
#include <mutex>

#include "media/vbasemedia.h"
#include "media/vmediaselfdriven.h"
#include "mediachain.h"
#include "support/logcapture.h"

// Reaches the node's armed sync timer, which the tests fire instead of waiting for it.
class VBaseMediaTestAccess {
public:
    // Null when no sync wait is armed, for example when the first page plays at once.
    static QTimer* syncTimer(VBaseMedia& node) { return node.m_syncTimer; }
    static void fire(VBaseMedia& node) {
        QTimer* timer = syncTimer(node);
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isActive());
        // Stopping first keeps the timer from firing a second time on its own; the
        // DirectConnection call runs the action before fire returns.
        timer->stop();
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    }
};

namespace {

using namespace testsupport;
using Access = VBaseMediaTestAccess;
using Events = std::vector<std::string>;

// The widget type the office-page tests hand to widgetOf.
constexpr int kPictureGroup = 16;

std::string officeMetadata(int pages, int pageMs) {
    std::string list;
    for (int i = 0; i < pages; ++i) {
        // A comma goes before every entry but the first, so officeMetadata(2, 1000) gives
        // {"pictureList":[{"duration":1000},{"duration":1000}]}.
        list += (i > 0 ? "," : "") + std::string("{\"duration\":") + std::to_string(pageMs) + "}";
    }
    return "{\"pictureList\":[" + list + "]}";
}

// The window the node set, relative to `origin`.
std::pair<std::int64_t, std::int64_t> windowFrom(const lw::Widget& w, std::int64_t origin) {
    // For example, a window of origin + 10000 to origin + 15000 gives {10000, 15000}.
    return {w.mStartTimeMillis - origin, w.mEndTimeMillis - origin};
}

TEST(VBaseMediaEdges, PlayWindowAndItsEnd) {
    struct Case {
        const char* name;
        int duration;
        bool emptyConstraints;
        std::int64_t pageEndFromNow;
        std::pair<std::int64_t, std::int64_t> window;  // from the moment of "prepared"
        std::int64_t stillPlayingAt;                   // -1: none
        std::int64_t endedAt;
    };
    // With constraints kept, a page end an hour ahead does not shorten a 5000 ms picture. With
    // constraints cleared, the window ends at the page end whether that is longer (120000 against
    // 5000) or shorter (1000 against 60000) than the duration. A negative duration gives a
    // zero-length window that ends at once.
    const Case cases[] = {
        {"negative duration: a window of zero length", -5, false, 3600000, {0, 0}, -1, 0},
        {"plain picture", 5000, false, 3600000, {0, 5000}, 4999, 5000},
        {"empty constraints end at the page end", 5000, true, 120000, {0, 120000}, 119999, 120000},
        {"empty constraints, a page end before the duration",
         60000,
         true,
         1000,
         {0, 1000},
         999,
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaChain chain;
        const std::int64_t origin = chain.env.clock().now();
        if (c.emptyConstraints) {
            chain.scene.constraints.clear();
        }
        chain.scene.pageEndTime = origin + c.pageEndFromNow;
        lw::Widget w = widgetOf(10, c.duration);
        auto* node = chain.make<VBaseMedia>(w);
        // Making the node already asks the item to play, once.
        EXPECT_EQ(chain.itemCalls("play").size(), 1u);
        chain.item->reportPrepared();
        chain.item->reportStart();
        EXPECT_EQ(windowFrom(w, origin), c.window);
        // One millisecond before the end the region has heard prepared and start but no
        // completion.
        if (c.stillPlayingAt >= 0) {
            chain.tick(node, c.stillPlayingAt);
            EXPECT_EQ(chain.region->events, (Events{"prepared 10", "start 10"}));
        }
        chain.env.clock().set(origin + c.endedAt);
        // checkOutTime is called directly at exactly the end time, so the end is inclusive.
        node->checkOutTime();
        EXPECT_EQ(chain.region->events, (Events{"prepared 10", "start 10", "completed 10"}));
        EXPECT_EQ(node->stateType(), DispatchOp::kStateCompleted);
    }
}

TEST(VBaseMediaEdges, PauseSlidesTheWindowAndForcedCompletionWaitsForTheItem) {
    {
        SCOPED_TRACE("a 10 s pause moves both ends 10 s");
        MediaChain chain;
        const std::int64_t origin = chain.env.clock().now();
        lw::Widget w = widgetOf(10, 5000);
        auto* node = chain.make<VBaseMedia>(w);
        chain.item->reportPrepared();
        chain.item->reportStart();
        chain.tick(node, 1000);
        node->pause();
        // 100 ticks of 100 ms make a 10000 ms pause.
        for (int i = 0; i < 100; ++i) {
            chain.tick(node, 100);
        }
        node->resume();
        // 1000 ms was played before the pause, so 4000 ms remain after it: 3999 ms later the node
        // is still started and 1 ms more completes it.
        EXPECT_EQ(windowFrom(w, origin), (std::pair<std::int64_t, std::int64_t>{10000, 15000}));
        chain.tick(node, 3999);
        EXPECT_EQ(node->stateType(), DispatchOp::kStateStarted);
        chain.tick(node, 1);
        EXPECT_EQ(node->stateType(), DispatchOp::kStateCompleted);
        EXPECT_EQ(chain.itemCalls("pause").size(), 1u);
        EXPECT_EQ(chain.itemCalls("resume").size(), 1u);
    }
    {
        SCOPED_TRACE("forced completion in state 0 waits for prepared");
        MediaChain chain;
        lw::Widget w = widgetOf(10, 60000);
        auto* node = chain.make<VBaseMedia>(w);
        // The node is forced to end before the item is prepared: nothing reaches the region until
        // prepared comes.
        node->forceComplete();
        chain.tick(node, 100);
        EXPECT_TRUE(chain.region->events.empty());
        chain.item->reportPrepared();
        chain.tick(node, 100);
        // Once prepared, one tick delivers the whole sequence, including a start the item never
        // reported.
        EXPECT_EQ(chain.region->events, (Events{"prepared 10", "start 10", "completed 10"}));
    }
}

TEST(VBaseMediaEdges, PreparedNeverStartedStillGivesTheRegionAStartFirst) {
    MediaChain chain;
    lw::Widget w = widgetOf(10, 1000);
    auto* node = chain.make<VBaseMedia>(w);
    chain.item->reportPrepared();
    LogCapture log;
    // A full duration after prepared with no start, the region still gets start before completed,
    // and a warning is logged.
    chain.tick(node, 1000);
    EXPECT_EQ(chain.region->events, (Events{"prepared 10", "start 10", "completed 10"}));
    EXPECT_TRUE(log.contains("the widget id: 10, cost too much time from prepared to start."));
}

TEST(VBaseMediaEdges, OfficePageStepping) {
    MediaChain chain;
    const std::int64_t origin = chain.env.clock().now();
    lw::Widget w = widgetOf(10, 40000, 1, kPictureGroup);
    w.metadata = officeMetadata(5, 8000);
    auto* node = chain.make<VBaseMedia>(w);
    chain.item->reportPrepared();
    chain.item->reportStart();
    chain.tick(node, 2000);
    // Two seconds in, the first-page command sets the end a full 40000 ms from now and pauses.
    // During 50 ticks of 100 ms the end moves with the clock.
    node->controlPageSwitch(VBaseMedia::kPageFirst);
    EXPECT_EQ(w.mEndTimeMillis - chain.env.clock().now(), 40000);
    // Paused: the end moves with the clock.
    for (int i = 0; i < 50; ++i) {
        chain.tick(node, 100);
    }
    EXPECT_EQ(w.mEndTimeMillis - chain.env.clock().now(), 40000);
    node->controlPageSwitch(VBaseMedia::kPageResume);
    const std::int64_t resumed = chain.env.clock().now();
    // After resume the remaining 40000 ms run out exactly: 39999 ms leaves it started and 1 ms
    // more completes it.
    chain.tick(node, 39999);
    EXPECT_EQ(node->stateType(), DispatchOp::kStateStarted);
    chain.tick(node, 1);
    EXPECT_EQ(node->stateType(), DispatchOp::kStateCompleted);
    EXPECT_EQ(chain.env.clock().now() - resumed, 40000);
    // The item receives the command numbers as given: 2 for kPageFirst, 4 for kPageResume.
    EXPECT_EQ(chain.itemCalls("controlPageSwitch"), (Events{"2", "4"}));
    (void)origin;

    struct Step {
        int command;
        std::int64_t endShift;  // of mEndTimeMillis, for commands that keep it relative
        bool paused;
    };
    const Step steps[] = {
        {0, 8000, true}, {1, -8000, true}, {3, 8000, true}, {4, 0, false}, {9, 0, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.command);
        // A fresh chain per step keeps the earlier steps' pauses and shifts out of this one.
        MediaChain other;
        lw::Widget office = widgetOf(10, 40000, 1, kPictureGroup);
        office.metadata = officeMetadata(5, 8000);
        auto* n = other.make<VBaseMedia>(office);
        other.item->reportPrepared();
        other.item->reportStart();
        const std::int64_t end = office.mEndTimeMillis;
        n->controlPageSwitch(s.command);
        EXPECT_EQ(office.mEndTimeMillis - end, s.endShift);
        other.tick(n, 1000);
        EXPECT_EQ(office.mEndTimeMillis - end, s.endShift + (s.paused ? 1000 : 0));
        // An invalid command is still handed to the item.
        EXPECT_EQ(other.itemCalls("controlPageSwitch"), (Events{std::to_string(s.command)}));
    }
}

TEST(VBaseMediaEdges, OfficePagesGivenAsAnObjectAreItsMembers) {
    // Three pages named "p1" to "p3"; the first by name gives the page time.
    MediaChain chain;
    lw::Widget w = widgetOf(10, 40000, 1, kPictureGroup);
    w.metadata =
        R"({"pictureList":{"p2":{"duration":9000},"p1":{"duration":8000},"p3":{"duration":7000}}})";
    LogCapture log;
    auto* node = chain.make<VBaseMedia>(w);
    EXPECT_TRUE(log.contains("office picturelist size = 3,duration = 8000"));
    chain.item->reportPrepared();
    chain.item->reportStart();
    node->controlPageSwitch(VBaseMedia::kPageFirst);
    // Three pages of 8000 ms give an end 24000 ms ahead, not the 40000 ms widget duration.
    EXPECT_EQ(w.mEndTimeMillis - chain.env.clock().now(), 24000);
}

TEST(VBaseMediaEdges, OfficeMetadataThatCannotBeReadStepsByNothing) {
    const char* const texts[] = {
        "not json", "{}", "{\"pictureList\":[]}", "{\"pictureList\":[{\"duration\":\"8000\"}]}",
        "{\"pictureList\":{\"a\":1}}", "[1,2]",
        // Beyond an int: refused, not cast.
        "{\"pictureList\":[{\"duration\":1e300}]}", "{\"pictureList\":[{\"duration\":-1e300}]}",
        "{\"pictureList\":[{\"duration\":4294967296.5}]}"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        MediaChain chain;
        lw::Widget w = widgetOf(10, 40000, 1, kPictureGroup);
        w.metadata = text;
        LogCapture log;
        VBaseMedia* node = nullptr;
        // Construction must not throw on any of these texts. Each is read as zero pages of zero
        // duration, so the first-page command puts the end at now.
        ASSERT_NO_THROW(node = chain.make<VBaseMedia>(w));
        EXPECT_TRUE(log.contains("office picturelist size = 0,duration = 0"));
        chain.item->reportPrepared();
        node->controlPageSwitch(VBaseMedia::kPageFirst);
        EXPECT_EQ(w.mEndTimeMillis, chain.env.clock().now());
    }
}

TEST(VBaseMediaEdges, VideoOnlyControls) {
    {
        SCOPED_TRACE("page commands on a video call nothing");
        MediaChain chain;
        lw::Widget w = widgetOf(10, 10000, 1, kVideo);
        auto* node = chain.make<VBaseMedia>(w);
        chain.item->reportPrepared();
        const std::int64_t end = w.mEndTimeMillis;
        // Commands 0 to 5 are neither forwarded nor allowed to pause: the end stays put even after
        // a 1000 ms tick.
        for (int command = 0; command <= 5; ++command) {
            node->controlPageSwitch(command);
        }
        chain.tick(node, 1000);
        EXPECT_EQ(w.mEndTimeMillis, end);
        EXPECT_TRUE(chain.itemCalls("controlPageSwitch").empty());
    }
    {
        SCOPED_TRACE("progress 50 % of 10000 ms");
        MediaChain chain;
        lw::Widget w = widgetOf(10, 10000, 1, kVideo);
        auto* node = chain.make<VBaseMedia>(w);
        chain.item->reportPrepared();
        chain.env.clock().advance(3000);
        const std::int64_t now = chain.env.clock().now();
        // 50 % of 10000 ms is position 5000, so the window becomes 5000 ms in the past to 5000 ms
        // ahead, and the item gets "50,5000".
        node->setVideoProgress(50.0F, 0);
        EXPECT_EQ(windowFrom(w, now), (std::pair<std::int64_t, std::int64_t>{-5000, 5000}));
        EXPECT_EQ(chain.itemCalls("setVideoProgress"), (Events{"50,5000"}));
        // A nonzero position argument is used as it stands: 2500 ms, not 10 % of 10000, gives
        // {-2500, 7500}.
        node->setVideoProgress(10.0F, 2500);
        EXPECT_EQ(windowFrom(w, now), (std::pair<std::int64_t, std::int64_t>{-2500, 7500}));
        node->setVolume(0.5F);
        // The volume reaches the item as std::to_string formats the float.
        EXPECT_EQ(chain.itemCalls("setVolume"), (Events{"0.500000"}));
        chain.item->setVideoPosition(1234);
        EXPECT_EQ(node->getVideoPosition(), 1234);
    }
    {
        SCOPED_TRACE("a picture: no progress, position 0 without asking the item, no volume");
        MediaChain chain;
        lw::Widget w = widgetOf(10, 10000, 1, kPicture);
        auto* node = chain.make<VBaseMedia>(w);
        chain.item->reportPrepared();
        chain.item->setVideoPosition(1234);
        const std::int64_t end = w.mEndTimeMillis;
        node->setVideoProgress(50.0F, 0);
        node->setVolume(0.5F);
        // A picture answers position 0 without asking the item, even though the item would report
        // 1234.
        EXPECT_EQ(node->getVideoPosition(), 0);
        EXPECT_EQ(w.mEndTimeMillis, end);
        EXPECT_TRUE(chain.itemCalls("getVideoPosition").empty());
        EXPECT_TRUE(chain.itemCalls("setVideoProgress").empty());
        EXPECT_TRUE(chain.itemCalls("setVolume").empty());
    }
    {
        SCOPED_TRACE("a video whose item is gone answers 0");
        MediaChain chain;
        lw::Widget w = widgetOf(10, 10000, 1, kVideo);
        auto* node = chain.make<VBaseMedia>(w);
        delete chain.item;
        // After the item object is deleted, a video answers 0.
        EXPECT_EQ(node->getVideoPosition(), 0);
    }
}

// Sync play: the timer's period by machine, product and widget type; the start action waits
// until 3000 ms after the region's start.
TEST(VBaseMediaSync, TimerPeriodAndAlignedStart) {
    struct Case {
        const char* machine;
        const char* product;
        int type;
        int period;
    };
    // Videos and picture groups get 2300 ms on every machine listed. Pictures vary by machine and
    // product: for example rk356x gives 2000 alone but 500 with QRV715H, while rk312x gives 1000
    // with or without ZDT6Q.
    const Case cases[] = {
        {"rk312x", "", kPicture, 1000},      {"rk312x", "ZDT6Q", kPicture, 1000},
        {"rk3368", "ZDT6Q", kPicture, 500},  {"rk356x", "QRV715H", kPicture, 500},
        {"rk3328", "", kPicture, 1500},      {"rk356x", "", kPicture, 2000},
        {"rk312x", "", kVideo, 2300},        {"rk3368", "ZDT6Q", kVideo, 2300},
        {"rk3328", "", kPictureGroup, 2300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + " " + c.product + " " + std::to_string(c.type));
        MediaChain chain;
        GlobalPlayerCfg::instance().setSyncPlay(true);
        GlobalPlayerCfg::instance().setMachineType(c.machine);
        GlobalPlayerCfg::instance().setProductName(c.product);
        const std::int64_t start = chain.env.clock().now();
        lw::Widget w = widgetOf(10, 60000, 1, c.type);
        w.metadata = officeMetadata(2, 1000);
        auto* node = chain.make<VBaseMedia>(w);
        chain.item->reportPrepared();
        // The counter is created after prepared, so it counts only what the start brings.
        StartMappingCounter mappings;
        chain.item->reportStart();
        // Under sync play the start report is held back: the region has heard only prepared.
        EXPECT_EQ(chain.region->events, (Events{"prepared 10"}));
        QTimer* timer = Access::syncTimer(*node);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), c.period);
        EXPECT_TRUE(timer->isSingleShot());
        // The timer waited its period; the action sleeps the rest of the 3000 ms.
        chain.env.clock().advance(c.period);
        Access::fire(*node);
        EXPECT_EQ(chain.env.clock().now(), start + 3000);
        EXPECT_EQ(chain.region->events, (Events{"prepared 10", "start 10"}));
        EXPECT_EQ(chain.itemCalls("setVisible"), (Events{"true"}));
        SingleThreadScene::pump();
        // The mapping is counted only after pumping the scene's queued work.
        EXPECT_EQ(mappings.count, 1);
    }
}

TEST(VBaseMediaSync, AlignmentWaitBounds) {
    struct Case {
        const char* name;
        bool visiblePath;
        // The target is 3000 ms after this start, so the wait is 3000 minus how long ago the
        // region started.
        std::int64_t startFromNow;  // the region's start time, from now when the timer fires
        std::int64_t advance;       // of the clock by the action
        const char* log;
    };
    // A region that started 4000 ms ago is already past the 3000 ms point: there is no wait. One
    // starting an hour ahead is capped at 3000 ms. One that started 1200 ms ago waits 1800 ms.
    const Case cases[] = {
        {"start, late: no wait", false, -4000, 0,
         "can't be here, the sync will be not accurate anymore"},
        {"start, an hour ahead: 3000 ms", false, 3600000, 3000,
         "a big forward timing action occurred!!"},
        {"visible, late: no wait", true, -4000, 0,
         "can't be here, the sync will be not accurate anymore"},
        {"visible, an hour ahead: 3000 ms", true, 3600000, 3000,
         "a big forward timing action occurred!!"},
        {"visible, on time", true, -1200, 1800, "will sleep extra 1800 ms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaChain chain;
        GlobalPlayerCfg::instance().setSyncPlay(true);
        chain.region->setStartTime(chain.env.clock().now() + c.startFromNow);
        lw::Widget w = widgetOf(10, 60000);
        auto* node = chain.make<VBaseMedia>(w);
        chain.item->reportPrepared();
        if (c.visiblePath) {
            chain.item->reportVisible();
        } else {
            chain.item->reportStart();
        }
        const std::int64_t before = chain.env.clock().now();
        LogCapture log;
        Access::fire(*node);
        EXPECT_EQ(chain.env.clock().now() - before, c.advance);
        EXPECT_TRUE(log.contains(c.log));
        EXPECT_EQ(chain.region->events,
                  (Events{"prepared 10", c.visiblePath ? "visible" : "start 10"}));
        EXPECT_EQ(chain.itemCalls("setVisible"), (Events{"true"}));
    }
}

TEST(VBaseMediaSync, LowBitsOfTheTimesWrapAsThirtyTwoBitArithmetic) {
    MediaChain chain;
    GlobalPlayerCfg::instance().setSyncPlay(true);
    // The start's low 32 bits sit just below the wrap; now is 1000 ms later, past it.
    const std::int64_t start = (std::int64_t{400} << 32) + 0xFFFFFF00;
    chain.env.clock().set(start);
    chain.region->setStartTime(start);
    lw::Widget w = widgetOf(10, 60000);
    auto* node = chain.make<VBaseMedia>(w);
    chain.item->reportStart();
    chain.env.clock().set(start + 1000);
    Access::fire(*node);
    EXPECT_EQ(chain.env.clock().now(), start + 3000);
}

TEST(VBaseMediaSync, ImmediateStepsAndTheStartActionWins) {
    {
        SCOPED_TRACE("first page to play: no delay");
        MediaChain chain;
        GlobalPlayerCfg::instance().setSyncPlay(true);
        GlobalPlayerCfg::instance().setFirstPageToPlay(true);
        lw::Widget w = widgetOf(10, 60000);
        auto* node = chain.make<VBaseMedia>(w);
        chain.item->reportVisible();
        chain.item->reportStart();
        // With the first page to play, no timer is armed and both reports reach the region at
        // once.
        EXPECT_EQ(Access::syncTimer(*node), nullptr);
        EXPECT_EQ(chain.region->events, (Events{"visible", "start 10"}));
    }
    {
        SCOPED_TRACE("visible then start: only the start action runs");
        MediaChain chain;
        GlobalPlayerCfg::instance().setSyncPlay(true);
        lw::Widget w = widgetOf(10, 60000);
        auto* node = chain.make<VBaseMedia>(w);
        QObject::connect(node, &QmlBaseView::raiseZ,
                         [&chain] { chain.region->events.push_back("raiseZ"); });
        chain.item->reportVisible();
        chain.item->reportStart();
        // No second wait is left armed for the visible action.
        EXPECT_EQ(node->findChildren<QTimer*>().size(), 1);
        Access::fire(*node);
        EXPECT_EQ(chain.region->events, (Events{"start 10"}));
        // A later visible report shows at once.
        chain.item->reportVisible();
        // Once started, a visible report goes straight to the region without a timer.
        EXPECT_EQ(chain.region->events, (Events{"start 10", "visible"}));
    }
    {
        SCOPED_TRACE("the visible action raises the item");
        MediaChain chain;
        GlobalPlayerCfg::instance().setSyncPlay(true);
        lw::Widget w = widgetOf(10, 60000);
        auto* node = chain.make<VBaseMedia>(w);
        QObject::connect(node, &QmlBaseView::raiseZ,
                         [&chain] { chain.region->events.push_back("raiseZ"); });
        chain.item->reportVisible();
        Access::fire(*node);
        // The visible action raises the node before the region hears visible.
        EXPECT_EQ(chain.region->events, (Events{"raiseZ", "visible"}));
    }
}

// What the region hears: one start before the first completion, never two; a start-mapping
// command at each start; an item error ends the play outside sync play only.
TEST(VBaseMediaRegion, StartOnceBeforeCompletionAndErrors) {
    struct Case {
        const char* name;
        bool sync;
        std::vector<std::string> script;  // p prepared, s start, t time up, r restart, e error
        Events events;
        int mappings;
    };
    // A restart does not announce a second start, but each start report adds a mapping. Prepared
    // then time-up adds a start with no mapping, while prepared then error adds one mapping. A
    // second error does not complete again. Under sync play an error changes nothing after
    // prepared.
    const Case cases[] = {
        {"two plays",
         false,
         {"p", "s", "t", "r", "s", "t"},
         {"prepared 10", "start 10", "completed 10", "completed 10"},
         2},
        {"prepared, never started",
         false,
         {"p", "t"},
         {"prepared 10", "start 10", "completed 10"},
         0},
        {"error outside sync", false, {"p", "e"}, {"prepared 10", "start 10", "completed 10"}, 1},
        {"error after start",
         false,
         {"p", "s", "e"},
         {"prepared 10", "start 10", "completed 10"},
         2},
        {"a second error is not a second end",
         false,
         {"p", "s", "e", "e"},
         {"prepared 10", "start 10", "completed 10"},
         2},
        {"error in sync play is ignored", true, {"p", "e"}, {"prepared 10"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaChain chain;
        GlobalPlayerCfg::instance().setSyncPlay(c.sync);
        // The first page to play is tied to sync, so the sync case has no timer holding back its
        // reports.
        GlobalPlayerCfg::instance().setFirstPageToPlay(c.sync);
        lw::Widget w = widgetOf(10, 1000);
        auto* node = chain.make<VBaseMedia>(w);
        StartMappingCounter mappings;
        for (const auto& step : c.script) {
            if (step == "p") {
                chain.item->reportPrepared();
            } else if (step == "s") {
                chain.item->reportStart();
            } else if (step == "t") {
                chain.tick(node, 1000);
            } else if (step == "r") {
                node->restart();
            } else if (step == "e") {
                chain.item->reportError();
            }
        }
        // Queued work is pumped so mappings sent through the event loop are counted.
        SingleThreadScene::pump();
        EXPECT_EQ(chain.region->events, c.events);
        EXPECT_EQ(mappings.count, c.mappings);
    }
}

TEST(VBaseMediaRegion, RestartOpensANewWindowAndForwards) {
    MediaChain chain;
    lw::Widget w = widgetOf(10, 1000);
    auto* node = chain.make<VBaseMedia>(w);
    chain.item->reportPrepared();
    chain.item->reportStart();
    node->forceComplete();
    // The node is forced complete and checked at once, so the restart begins from a completed
    // play.
    node->checkOutTime();
    chain.env.clock().advance(500);
    const std::int64_t now = chain.env.clock().now();
    node->restart();
    EXPECT_EQ(node->stateType(), DispatchOp::kStateRestarted);
    // The new window runs from the moment of restart for the full 1000 ms duration.
    EXPECT_EQ(windowFrom(w, now), (std::pair<std::int64_t, std::int64_t>{0, 1000}));
    // The forced end is cleared.
    chain.tick(node, 999);
    // Still restarted at 999 ms shows that the earlier forced completion does not carry over.
    EXPECT_EQ(node->stateType(), DispatchOp::kStateRestarted);
    EXPECT_EQ(chain.itemCalls("restart").size(), 1u);
    // A network change is forwarded to the item as "networkChange".
    node->slotNetChange(true);
    EXPECT_EQ(chain.itemCalls("networkChange"), (Events{"true"}));
}

// Keeps Qt's warnings while it exists.
class QtWarnings {
public:
    // Messages kept by an earlier instance are dropped under the lock before the handler goes in.
    QtWarnings() {
        {
            std::lock_guard lock(s_mutex);
            s_messages.clear();
        }
        s_previous = qInstallMessageHandler(&keep);
    }
    // Puts back whichever handler the constructor replaced.
    ~QtWarnings() { qInstallMessageHandler(s_previous); }
    // Copying is refused, so one object owns each install and restore.
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    // Returns a copy taken under the same lock that keep uses.
    static QStringList taken() {
        std::lock_guard lock(s_mutex);
        return s_messages;
    }

private:
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Debug and info messages are dropped; warnings, critical and fatal messages are kept.
        // They go to no other handler while this one is installed.
        if (type != QtDebugMsg && type != QtInfoMsg) {
            std::lock_guard lock(s_mutex);
            s_messages.append(message);
        }
    }
    static inline std::mutex s_mutex;
    static inline QStringList s_messages;
    // Holds the handler the latest constructor replaced.
    static inline QtMessageHandler s_previous = nullptr;
};

// Widget items declare only some of the media signals: the clocks none of "baseMediaVisible",
// "baseMediaWaringReport" and "baseMediaFinished", the rich text none of the first two. The
// node hears the signals the item has and asks for no other, so Qt warns of nothing.
TEST(VBaseMediaRegion, AnItemWithoutSomeMediaSignalsIsHeardWithoutWarnings) {
    struct Case {
        const char* name;
        const char* extraSignal;  // besides prepared, error, restart and start
        bool selfDriven;          // the node that also hears "baseMediaFinished"
    };
    const Case cases[] = {
        {"a clock", "", false},
        {"a rich text", "signal baseMediaFinished(string info)", true},
    };
    QQmlEngine engine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QQmlComponent component(&engine);
        // A bare QtObject with the four shared signals plus the case's extra one. Its play()
        // reports prepared and start, and its setVisible does nothing.
        component.setData(QByteArray("import QtQml\nQtObject {\n"
                                     "signal baseMediaPrePared(string info)\n"
                                     "signal baseMediaError(string info)\n"
                                     "signal baseMediaRestart(string info)\n"
                                     "signal baseMediaStart(string info)\n") +
                              c.extraSignal +
                              "\nfunction play() { baseMediaPrePared(\"play\"); "
                              "baseMediaStart(\"play\") }\n"
                              "function setVisible(visible) {}\n}\n",
                          QUrl());
        const std::unique_ptr<QObject> item(component.create());
        // A QML error would leave the item null; the component's error text explains why.
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();

        MediaChain chain;
        lw::Widget w = widgetOf(10, 5000);
        QStringList warnings;
        {
            QtWarnings kept;
            if (c.selfDriven) {
                new VMediaSelfDriven(item.get(), &w, chain.region);
            } else {
                new VBaseMedia(item.get(), &w, chain.region);
            }
            // The scene is pumped inside the kept scope, so warnings from connections made on the
            // event loop are caught before the old handler returns.
            SingleThreadScene::pump();
            warnings = QtWarnings::taken();
        }
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        // The item's play() reached the region through the signals it does declare.
        EXPECT_EQ(chain.region->events, (Events{"prepared 10", "start 10"}));
    }
}

}  // namespace
