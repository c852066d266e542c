#pragma once

// What the player front's page queries need of the pages on screen, published by the schedule
// thread and read on the GUI thread: the longest video of each page, its number of videos, and
// the items of the video media nodes of each of its regions, so that the video position is
// asked of the items on their own thread. Mirrors the tree: a task's page lists, their pages,
// the pages' regions, in child order.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "node/sceneitemref.h"

class QObject;

struct PageFact {
    std::int32_t pageTotal = -1;  // the longest video's duration, -1 without video
    int videoCount = 0;
    std::vector<std::vector<SceneItemRef>> regionVideoItems;
};
using PageListFacts = std::vector<PageFact>;
using TaskFacts = std::vector<PageListFacts>;

// The page-play-time text: {"pageTotal":total,"videoProcess":position}.
std::string pagePlayTimeText(std::int32_t total, int position);

// On the item's thread. The position the video item reports; 0 without an item.
int askVideoPosition(QObject* item);
// On the items' thread. The text of the last page of the task's last page list; empty
// without one.
std::string composePagePlayTime(const TaskFacts& facts);
// On the items' thread. The first non-zero video position among the task's pages and
// regions; 0 without one.
int composeVideoPosition(const TaskFacts& facts);

// The facts of one task, replaced whole by the schedule thread and read by any thread.
class TaskFactsBox {
public:
    void publish(TaskFacts facts);
    std::shared_ptr<const TaskFacts> snapshot() const;

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const TaskFacts> m_facts = std::make_shared<TaskFacts>();
};
