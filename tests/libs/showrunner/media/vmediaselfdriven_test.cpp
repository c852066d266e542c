/*
 * Checks VMediaSelfDriven, which ends a play on the item's finished report, a forced completion or
 * an item error, not when its time runs out. Videos are the exception: they time out after a grace
 * past the planned end. VMediaVideoAsync is reached through a VMediaSelfDriven pointer. It ends at
 * once on a forced completion, remembers whether its play ended by time-out, and picks
 * restartTimeout or restart from that. A finished report also completes either node from the
 * prepared state, and a second report adds nothing.
 */
#include <gtest/gtest.h>

#include "media/vmediaselfdriven.h"
#include "media/vmediavideoasync.h"
#include "mediachain.h"
#include "support/logcapture.h"

namespace {

using namespace testsupport;
using Events = std::vector<std::string>;

// The full region sequence of one play: prepared, start, completed.
const Events kPlayedOnce{"prepared 10", "start 10", "completed 10"};

TEST(VMediaSelfDriven, APictureEndsWhenTheItemSaysSoOrByHand) {
    struct Case {
        const char* name;
        bool finish;  // the item reports the end
        bool force;   // a page switched by hand
        bool error;   // an item error
    };
    const Case cases[] = {
        {"finished", true, false, false},
        {"switched by hand", false, true, false},
        {"item error", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaChain chain;
        lw::Widget w = widgetOf(10, 5000);
        auto* node = chain.make<VMediaSelfDriven>(w);
        chain.item->reportPrepared();
        chain.item->reportStart();
        // Far past the duration: still playing.
        for (int i = 0; i < 600; ++i) {
            // 600 ticks of 100 ms come to 60000 ms, twelve times the 5000 ms duration.
            chain.tick(node, 100);
        }
        EXPECT_EQ(chain.region->events, (Events{"prepared 10", "start 10"}));
        if (c.finish) {
            chain.item->reportFinished();
        }
        if (c.force) {
            node->forceComplete();
            // A forced end is noticed on a tick, while the finished and error reports complete
            // without one.
            chain.tick(node, 100);
        }
        if (c.error) {
            chain.item->reportError();
        }
        EXPECT_EQ(chain.region->events, kPlayedOnce);
        EXPECT_EQ(node->stateType(), DispatchOp::kStateCompleted);
    }
}

// The grace after a video's planned end: 2000 ms for a self-driven node, 500 ms for an
// asynchronous video.
TEST(VMediaSelfDriven, VideoGraceAfterThePlannedEnd) {
    struct Case {
        const char* name;
        bool async;
        std::int64_t grace;
    };
    for (const Case& c : {Case{"self-driven", false, 2000}, Case{"asynchronous", true, 500}}) {
        SCOPED_TRACE(c.name);
        MediaChain chain;
        lw::Widget w = widgetOf(10, 10000, 1, kVideo);
        VMediaSelfDriven* node =
            c.async ? chain.make<VMediaVideoAsync>(w) : chain.make<VMediaSelfDriven>(w);
        chain.item->reportPrepared();
        chain.item->reportStart();
        // A forced end does not end a self-driven video; it ends an asynchronous one.
        node->forceComplete();
        // A zero-length tick lets the node act on the forced end with no time passing.
        chain.tick(node, 0);
        if (c.async) {
            EXPECT_EQ(chain.region->events, kPlayedOnce);
            continue;
        }
        // 10000 ms plus the 2000 ms grace still leaves the video playing; one more millisecond
        // ends it with a time-out log.
        chain.tick(node, 10000 + c.grace);
        EXPECT_EQ(chain.region->events, (Events{"prepared 10", "start 10"}));
        LogCapture log;
        chain.tick(node, 1);
        EXPECT_EQ(chain.region->events, kPlayedOnce);
        EXPECT_TRUE(log.contains("video Timeout，set finish，the video status 2"));
    }
    MediaChain chain;
    lw::Widget w = widgetOf(10, 10000, 1, kVideo);
    auto* node = chain.make<VMediaVideoAsync>(w);
    chain.item->reportPrepared();
    chain.item->reportStart();
    // 10000 ms plus the 500 ms grace is not yet a time-out; the next millisecond is.
    chain.tick(node, 10500);
    EXPECT_FALSE(node->completedByTimeOut());
    EXPECT_EQ(chain.region->events, (Events{"prepared 10", "start 10"}));
    chain.tick(node, 1);
    EXPECT_EQ(chain.region->events, kPlayedOnce);
    EXPECT_TRUE(node->completedByTimeOut());
    // The restart after a time-out asks for restartTimeout, the next one for restart.
    node->restart();
    EXPECT_FALSE(node->completedByTimeOut());
    EXPECT_EQ(chain.itemCalls("restartTimeout").size(), 1u);
    EXPECT_TRUE(chain.itemCalls("restart").empty());
    // The first restart cleared the time-out flag, so after a finished report the next restart
    // asks the item for a plain restart.
    chain.item->reportFinished();
    node->restart();
    EXPECT_EQ(chain.itemCalls("restartTimeout").size(), 1u);
    EXPECT_EQ(chain.itemCalls("restart").size(), 1u);
}

TEST(VMediaSelfDriven, FinishedSignalByState) {
    struct Case {
        const char* name;
        bool async;
        bool prepared;
        bool completedFirst;
        Events events;
    };
    // Each case expects completed straight after prepared, with no start in between. A finished
    // report that arrives after completion adds no second completed.
    const Case cases[] = {
        {"state 1 completes", false, true, false, {"prepared 10", "completed 10"}},
        {"state 1 completes, async", true, true, false, {"prepared 10", "completed 10"}},
        {"state 4: nothing", false, true, true, {"prepared 10", "completed 10"}},
        {"state 4: nothing, async", true, true, true, {"prepared 10", "completed 10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaChain chain;
        lw::Widget w = widgetOf(10, 10000, 1, kVideo);
        VMediaSelfDriven* node =
            c.async ? chain.make<VMediaVideoAsync>(w) : chain.make<VMediaSelfDriven>(w);
        chain.item->reportPrepared();
        if (c.completedFirst) {
            chain.item->reportFinished();
        }
        LogCapture log;
        chain.item->reportFinished();
        EXPECT_EQ(chain.region->events, c.events);
        EXPECT_EQ(node->stateType(), DispatchOp::kStateCompleted);
        if (c.async && c.completedFirst) {
            // Only the asynchronous node is checked for a warning about the repeated report.
            EXPECT_TRUE(log.contains("video finish singal may emit twice!"));
        }
    }
}

TEST(VMediaVideoAsync, ANonVideoNeverEndsByTime) {
    MediaChain chain;
    lw::Widget w = widgetOf(10, 1000, 1, kPicture);
    auto* node = chain.make<VMediaVideoAsync>(w);
    chain.item->reportPrepared();
    chain.item->reportStart();
    LogCapture log;
    // 60000 ms is far past the 1000 ms duration, yet a picture in this node keeps playing and the
    // node logs the message instead.
    chain.tick(node, 60000);
    EXPECT_EQ(chain.region->events, (Events{"prepared 10", "start 10"}));
    EXPECT_TRUE(log.contains("can't be here"));
}

}  // namespace
