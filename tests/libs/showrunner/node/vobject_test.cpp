/*
 * Checks the VObject and DispatchOp node tree using Probe nodes, which write their destruction and
 * pause calls into a shared vector so the order can be compared. A parent given at construction
 * owns the child: deleting the parent deletes the whole subtree. Queries such as getVideoPosition
 * pass down to the children. A lifecycle walk uses the child list as it stood when the walk began.
 * A released view node leaves the tree at once and is deleted later by Qt's deferred delete, or
 * together with its owner if that goes first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "node/dispatchop.h"
#include "node/nodelinks.h"
#include "node/qmlbaseview.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "support/logcapture.h"
#include "support/testapplication.h"

namespace {

// A node that answers fixed values and records the lifecycle calls it gets.
class Probe : public DispatchOp {
public:
    // The position and text are the fixed answers to the two queries. DispatchOp gets nullptr as
    // its second argument.
    Probe(VObject* parent, std::vector<std::string>* log, std::string name, int position = 0,
          std::string text = {})
        : DispatchOp(parent, nullptr),
          m_log(log),
          m_name(std::move(name)),
          m_position(position),
          m_text(std::move(text)) {}
    // Writes "~name" so tests can check the order of destruction.
    ~Probe() override { m_log->push_back("~" + m_name); }

    int getVideoPosition() override { return m_position; }
    std::string getPagePlayTime() override { return m_text; }
    void pause() override {
        m_log->push_back("pause " + m_name);
        // The hook lets a test change the tree from inside a pause call.
        if (onPause) {
            onPause();
        }
    }

    std::function<void()> onPause;

private:
    // Not owned. The vector must outlive every Probe that writes to it.
    std::vector<std::string>* m_log;
    std::string m_name;
    int m_position;
    std::string m_text;
};

// A view node, deleted later when released.
class ViewProbe : public QmlBaseView, public DispatchOp {
public:
    // QmlBaseView gets a null item, and the tree parent comes in through DispatchOp.
    explicit ViewProbe(VObject* parent) : QmlBaseView(nullptr), DispatchOp(parent, nullptr) {}
};

TEST(TreeNodes, DeletingAParentDeletesEachChildWithItsSubtreeInOrder) {
    std::vector<std::string> log;
    auto* root = new Probe(nullptr, &log, "root");
    auto* a = new Probe(root, &log, "a");
    new Probe(a, &log, "a1");
    new Probe(root, &log, "b");
    delete root;
    // "~root" comes first because Probe's destructor body runs before the base destructor deletes
    // the children. After that, a's subtree goes before b, in the order the children were added.
    EXPECT_EQ(log, (std::vector<std::string>{"~root", "~a", "~a1", "~b"}));
}

TEST(TreeNodes, QueriesPassDownToTheChildren) {
    std::vector<std::string> log;
    Probe root(nullptr, &log, "root");
    // Calling the VObject version directly gets the children's combined answer rather than Probe's
    // fixed one. With no children it gives 0 and "".
    EXPECT_EQ(root.VObject::getVideoPosition(), 0);
    EXPECT_EQ(root.VObject::getPagePlayTime(), "");
    new Probe(&root, &log, "a", 0, "first");
    new Probe(&root, &log, "b", 0);
    new Probe(&root, &log, "c", 7);
    new Probe(&root, &log, "d", 3, "");
    // The answer is c's 7, even though d comes later with 3.
    EXPECT_EQ(root.VObject::getVideoPosition(), 7);
    // The last child's answer counts, even an empty one.
    EXPECT_EQ(root.VObject::getPagePlayTime(), "");
}

TEST(TreeNodes, LifecycleWalkVisitsTheChildrenListedWhenItBegan) {
    std::vector<std::string> log;
    Probe root(nullptr, &log, "root");
    auto* a = new Probe(&root, &log, "a");
    auto* b = new Probe(&root, &log, "b");
    // a's pause takes b out and adds c: the walk still visits a and b, not c.
    a->onPause = [&] {
        root.removeChild(b);
        new Probe(&root, &log, "c");
    };
    // The qualified call runs DispatchOp's walk without virtual dispatch, so root's own
    // Probe::pause never runs and "pause root" is absent.
    root.DispatchOp::pause();
    EXPECT_EQ(log, (std::vector<std::string>{"pause a", "pause b"}));
    // removeChild only unlinked b, so b is deleted here. c is still a child and goes with root.
    delete b;
}

TEST(TreeNodes, SetChildStateMarksTheWholeSubtree) {
    std::vector<std::string> log;
    Probe page(nullptr, &log, "page");
    auto* region = new Probe(&page, &log, "region");
    auto* media = new Probe(region, &log, "media");
    // The mark reaches media, two levels below the page. A Probe made without an id reports -1.
    page.setChildState(DispatchOp::kStateCompleted);
    EXPECT_EQ(region->stateType(), DispatchOp::kStateCompleted);
    EXPECT_EQ(media->stateType(), DispatchOp::kStateCompleted);
    EXPECT_EQ(page.getId(), -1);
}

TEST(TreeNodes, RemovingAStrangerIsLoggedAndChangesNothing) {
    testsupport::LogCapture logs;
    std::vector<std::string> log;
    Probe root(nullptr, &log, "root");
    Probe stranger(nullptr, &log, "stranger");
    new Probe(&root, &log, "a");
    // A node that is not among the children gives false and a log line, and the one real child
    // stays.
    EXPECT_FALSE(root.removeChild(&stranger));
    EXPECT_TRUE(logs.contains("removeChild error, please check. child:"));
    EXPECT_EQ(root.childNodes().size(), 1u);
}

TEST(TreeNodes, AReleasedViewNodeLosesItsParentAndGoesLater) {
    testsupport::application();
    std::vector<std::string> log;
    Probe owner(nullptr, &log, "owner");
    QPointer<ViewProbe> node = new ViewProbe(&owner);
    releaseNode(&owner, node.data(), nullptr);
    // Still alive (a slot of it may be on the stack), but out of the tree.
    ASSERT_FALSE(node.isNull());
    EXPECT_EQ(node->parentNode(), nullptr);
    EXPECT_TRUE(owner.childNodes().empty());
    // The node goes away only when deferred deletes run, and the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(node.isNull());
}

TEST(TreeNodes, AReleasedNodeStillPendingGoesWithItsOwner) {
    testsupport::application();
    std::vector<std::string> log;
    auto* owner = new Probe(nullptr, &log, "owner");
    QPointer<ViewProbe> node = new ViewProbe(owner);
    releaseNode(owner, node.data(), nullptr);
    // If the owner is deleted before the deferred delete runs, the released node goes with it.
    delete owner;
    EXPECT_TRUE(node.isNull());
}

}  // namespace
