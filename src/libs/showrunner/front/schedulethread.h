#pragma once

// The player manager's schedule tree on a worker thread of its own: a root for each created
// player, made on the scene's root item, moved to the thread and reached through the
// manager's signals, queued; the root of an earlier run is deleted on the thread once the
// work already sent to it is done. The thread starts with the first player and ends with the
// manager. It keeps the need-judge flag of the media-specification check for every root. Made
// and used on the GUI thread.

#include <QObject>
#include <QThread>

#include "showrunner/base/playdatainfo.h"

class AiWatermarkRegistry;
class LumoPlayerManager;
class VSchedule;

class ScheduleThread : public QObject {
    Q_OBJECT

public:
    explicit ScheduleThread(LumoPlayerManager* manager);
    // Ends the thread as end() does.
    ~ScheduleThread() override;

    VSchedule* root() const { return m_root; }
    // A new root over `scene` (the registry is given only in preview), wired to the manager,
    // with the need-judge flag.
    VSchedule* makeRoot(QObject* scene, AiWatermarkRegistry* registry);
    // Starts the thread unless it runs.
    void start();
    // Quits the thread after the work already sent to the root and waits up to 5 s for it,
    // delivering the calls the tree posts to this thread meanwhile; a thread still running
    // then is terminated. Then the root is deleted.
    void end();

    // The need-judge flag of the media-specification check, for the root and every later one.
    void setNeedJudgeSpec(bool need);
    // The root's judgement of the solution `data` names; before the first root, the check's
    // with the flag alone.
    int judgeSpec(const lw::PlayDataInfo& data) const;

private:
    LumoPlayerManager* m_manager;
    QThread m_thread;
    VSchedule* m_root = nullptr;
    bool m_needJudgeSpec = false;
};
