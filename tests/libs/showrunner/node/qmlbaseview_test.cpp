/*
 * Checks how QmlBaseView works with its scene item, using RecordingView on a single-threaded fake
 * scene. createView and setVisible only queue work, so SingleThreadScene::pump must run before
 * anything is checked. Once the scene reports the child, createChild is called with the found item
 * and the number from the JSON. If the child is never found, the view retries with 20 ms sleeps on
 * the scene's clock and then gives up. With no item, nothing is asked of the scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include <common/testclock.h>

#include "node/dispatchop.h"
#include "node/qmlbaseview.h"
#include "support/fakesceneitem.h"
#include "support/logcapture.h"
#include "support/treetesting.h"

namespace {

using testsupport::FakeSceneItem;
using testsupport::SingleThreadScene;

// A view that records the children it is asked to build.
class RecordingView : public QmlBaseView {
public:
    // The item goes straight to QmlBaseView. The two name overrides give the base class fixed
    // names to use.
    explicit RecordingView(QObject* item) : QmlBaseView(item) {}
    std::string getChildViewName() override { return "page"; }
    std::string getViewName() override { return "pageList"; }
    // Records the item and number it was asked for and returns no node. The tests check only what
    // was asked.
    DispatchOp* createChild(const SceneItemRef& childItem, int id) override {
        built.push_back({childItem.get(), id});
        return nullptr;
    }
    struct Built {
        QObject* item;
        int id;
    };
    std::vector<Built> built;
};

TEST(ViewLink, ReportedChildIsFoundAndBuiltWithItsNumber) {
    SingleThreadScene scene;
    RecordingView view(scene.taskItem);
    view.createView(R"({"id":12})");
    view.createView(R"({"id":"abc"})");
    // Nothing queued by createView has run before this pump.
    SingleThreadScene::pump();
    ASSERT_EQ(view.built.size(), 2u);
    EXPECT_EQ(view.built[0].id, 12);
    EXPECT_EQ(view.built[0].item, scene.itemAt("1/12"));
    // A name that is no number builds the child with 0.
    EXPECT_EQ(view.built[1].id, 0);
    // Each createView call sends one createItem to the item at rootqml/1, whatever its id.
    EXPECT_EQ(scene.journal.calls("createItem", "rootqml/1").size(), 2u);
}

TEST(ViewLink, AChildNeverFoundIsDroppedAfterFiveSleepsOf20Ms) {
    SingleThreadScene scene;
    auto knobs = scene.journal.knobs();
    // With unknownId set, the scene never finds the child it reports.
    knobs.unknownId = true;
    scene.journal.setKnobs(knobs);
    testsupport::LogCapture logs;
    RecordingView view(scene.taskItem);
    view.createView(R"({"id":5})");
    // The sleeps are measured on the scene's test clock, not wall time: five misses at 20 ms each
    // make 100.
    const std::int64_t before = scene.clock().now();
    SingleThreadScene::pump();
    EXPECT_TRUE(view.built.empty());
    // Five misses, each followed by a 20 ms sleep of the schedule thread.
    EXPECT_EQ(scene.clock().now() - before, 100);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(logs.contains("child qml is empty, retry time " + std::to_string(i)));
    }
    EXPECT_FALSE(logs.contains("retry time 6"));
}

TEST(ViewLink, VisibilityIsSentOnlyWhenItChanges) {
    SingleThreadScene scene;
    RecordingView view(scene.taskItem);
    // Of these three calls only one reaches the item, and it carries true. The call with false and
    // the repeated true change nothing.
    view.setVisible(false);
    view.setVisible(true);
    view.setVisible(true);
    SingleThreadScene::pump();
    const auto sent = scene.journal.calls("setVisible", "rootqml/1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].argument, "true");
}

TEST(ViewLink, WithoutItemNothingIsAskedAndNothingBuilt) {
    SingleThreadScene scene;
    RecordingView view(nullptr);
    // With a null item, createView still returns true, but the scene's journal gets no entries and
    // nothing is built.
    EXPECT_TRUE(view.createView(R"({"id":1})"));
    view.slotChildViewCreated("1");
    EXPECT_TRUE(view.built.empty());
    EXPECT_TRUE(scene.journal.entries().empty());
}

}  // namespace
