#pragma once

// The normal play of the schedule root: its task nodes in creation order, each with the box
// its page facts are published in, the tick that checks them out and in, and the solution's
// background music. Also deletes the task items under the scene's root item. Schedule thread;
// only the copy of the list may be taken elsewhere.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <QString>
#include <QTimer>

#include "node/pagefacts.h"

class BackgroundMusic;
class PublishedPlay;
class QObject;
class SceneItemRef;
class VTask;

class ScheduleTasks {
public:
    // Synchronised play acts within the first 31 ms of each wall-clock second.
    static constexpr int kSyncWindowMs = 30;

    // The tick's timer is a child of `owner` (the root), so it moves with it to the schedule
    // thread; the items live under `rootItem`. The list is published to `published` at each
    // change.
    ScheduleTasks(QObject& owner, const SceneItemRef& rootItem, PublishedPlay& published);
    ~ScheduleTasks();

    ScheduleTasks(const ScheduleTasks&) = delete;
    ScheduleTasks& operator=(const ScheduleTasks&) = delete;

    // The tick: started (again) with `intervalMs`, stopped (the timer stays).
    void startTick(int intervalMs);
    void stopTick();
    // One tick. In sync play it acts only within the first kSyncWindowMs of each wall-clock
    // second, or at once after a change of the group id. Each task is checked out and then in,
    // in list order, under the lock; then the facts are published.
    void tick();

    void add(std::shared_ptr<VTask> task);
    // The task of the id, taken out of the list; null without one.
    std::shared_ptr<VTask> remove(int taskId);
    // Every task, taken out of the list.
    std::vector<std::shared_ptr<VTask>> takeAll();
    // A copy of the list, under the lock.
    std::vector<std::shared_ptr<VTask>> copy() const;
    // The list itself, for walks on the schedule thread that do not change it.
    const std::vector<std::shared_ptr<VTask>>& list() const { return m_taskList; }

    void setMusic(std::shared_ptr<BackgroundMusic> music) { m_backgroundAudio = std::move(music); }
    void pauseMusic();
    void resumeMusic();

    // An urgent spot holds the normal play: each task with `logText`, then the music.
    void hold(const char* logText);
    // ... and lets it go on.
    void release(const char* logText);

    // Deletes the scene items that hold tasks named `name` (every one, or, with `exceptName`,
    // every named one but those): the children of the root item, or, in the preview scene, of
    // its display area. Unnamed items (the scene's own) stay.
    void deleteTaskItems(const QString& name, bool exceptName);

private:
    void publishTasks();
    void publishFacts();

    const SceneItemRef& m_rootItem;
    PublishedPlay& m_published;
    QTimer m_tickTimer;
    int m_lastGroupId = -1;
    std::shared_ptr<BackgroundMusic> m_backgroundAudio;
    // Guards the list and the facts boxes (one box per task, in step): held by the tick for a
    // whole pass and by every change. Not recursive: nothing a task runs in its check-out or
    // check-in may change the list.
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<VTask>> m_taskList;
    std::vector<std::shared_ptr<TaskFactsBox>> m_factsBoxes;
};
