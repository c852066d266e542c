#pragma once

// A media node under test, single-threaded on the test clock: its widget item (a headless
// scene item that journals every call) and a parent chain region → page (holding its
// lw::Scene) → page list → task. The region records what the node reports to it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>

#include "showrunner/base/vevent.h"
#include "support/recordingparent.h"
#include "support/treetesting.h"
#include "tree/vtask.h"

namespace testsupport {

// The region: records the node's reports, with a start time the test sets.
class RecordingRegion : public RecordingParent {
public:
    using RecordingParent::RecordingParent;
    void setStartTime(std::int64_t time) { m_startTime = time; }
};

// Counts the start-mapping commands posted to the application object.
class StartMappingCounter : public QObject {
public:
    StartMappingCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~StartMappingCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == QCoreApplication::instance() && event->type() == VEvent::eventType &&
            static_cast<VEvent*>(event)->getValue() == VEvent::kStartMapping) {
            ++count;
        }
        return false;
    }
};

class MediaChain {
public:
    static constexpr int kNormalTask = 1;

    explicit MediaChain(int taskId = kNormalTask, bool preview = false) {
        // The tests report the item's media events themselves.
        SceneJournal::Knobs knobs;
        knobs.autoStart = false;
        env.journal.setKnobs(knobs);
        scene.id = 3;
        scene.constraints = {allDay()};
        scene.pageEndTime = juneAt(11);
        task = std::make_unique<VTask>(nullptr, std::vector<lw::DispatchConstraint>{}, taskId,
                                       nullptr, preview);
        auto* list = new DispatchOp(task.get(), nullptr);
        auto* page = new DispatchOp(list, &scene);
        region = new RecordingRegion(page);
        region->setStartTime(env.clock().now());
    }

    // The node of `widget` on a new item named after the widget's id.
    template <class Node>
    Node* make(lw::Widget& widget) {
        item = new FakeSceneItem(FakeSceneItem::Level::Widget, &env.journal, env.root.get(),
                                 QString::number(widget.id));
        auto* node = new Node(item, &widget, region);
        SingleThreadScene::pump();
        return node;
    }

    // The item's calls (after running what was posted).
    std::vector<std::string> itemCalls(const std::string& call) {
        SingleThreadScene::pump();
        std::vector<std::string> arguments;
        for (const auto& entry : env.journal.calls(call, item->path())) {
            arguments.push_back(entry.argument);
        }
        return arguments;
    }

    void tick(DispatchOp* node, std::int64_t ms) {
        env.clock().advance(ms);
        node->checkOutTime();
    }

    SingleThreadScene env;
    lw::Scene scene;
    std::unique_ptr<VTask> task;
    RecordingRegion* region = nullptr;
    FakeSceneItem* item = nullptr;
};

}  // namespace testsupport
