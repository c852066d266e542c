#pragma once

// The root of a running solution, linked to the scene's root item. Made on the GUI thread by
// the player front and moved to the schedule thread, where every slot, timer and child report
// runs. A start parses the plan list, applies pending multi-task updates, fills the page
// figures, has the scene create one item per task (a blocking call, the tree's only kind), and
// ticks the task nodes the scene reports: plain, play-once or fixed-point tasks. Beside them it
// plays an urgent spot (a second plan list played as one extra task, which holds, hides or
// leaves the others playing), adds, replaces and deletes single tasks while the others play,
// and checks solutions against the device's media specification when asked to.
//
// Threads: the task nodes live on the schedule thread. The front's setters store in the
// mailbox (FrontMailbox); its pause, resume and page switch are posted to the schedule thread;
// its queries read what the schedule thread publishes (PublishedPlay: whether tasks play, an
// immutable copy of the solution, each task's page facts), and the page queries ask the video
// items on the calling (GUI) thread. The specification query and the fixed-point information
// run on the caller's thread on objects of their own. Nothing here makes the GUI thread wait
// for the schedule thread.
//
// The root keeps the start, the building of task nodes and the teardown, and hands the rest to
// its parts: the task list with its tick and the music (ScheduleTasks), the play-once watch
// (PlayOnceWatch), the urgent spot (UrgentSpot) and the multi-task updates (MultiTaskUpdate).
// Their timers are children of the root and move with it to the schedule thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "node/qmlbaseview.h"
#include "playerbase/jsonserializer/model/playsolution.h"
#include "showrunner/base/playdatainfo.h"
#include "tree/frontmailbox.h"
#include "tree/multitaskupdate.h"
#include "tree/playoncewatch.h"
#include "tree/publishedplay.h"
#include "tree/scheduletasks.h"
#include "tree/urgentspot.h"

class AiWatermarkRegistry;
class VTask;

class VSchedule : public QmlBaseView {
    Q_OBJECT

public:
    static constexpr int kSyncTickMs = 16;
    static constexpr int kTickMs = 100;
    // Synchronised play acts within the first 31 ms of each wall-clock second.
    static constexpr int kSyncWindowMs = ScheduleTasks::kSyncWindowMs;
    // The urgent spot's and the play-once task's timers.
    static constexpr int kSpotTickMs = UrgentSpot::kTickMs;
    static constexpr int kPlayByOnceTickMs = PlayOnceWatch::kTickMs;

    explicit VSchedule(QObject* rootItem);
    ~VSchedule() override;

    // Front, any thread.
    void setPreview(bool preview);
    void setAiWatermarkRegistry(AiWatermarkRegistry* registry);
    void setNeedJudgeSpec(bool need);
    void setPlayDataInfo(const lw::PlayDataInfo& data);
    void setSpotPlayDataInfo(const lw::PlayDataInfo& data);
    void setUpdateData(const std::vector<lw::PlayDataInfo>& updates);
    void insertGeofenceList(const std::vector<std::string>& geofences);
    lw::PlayDataInfo getPlayDataInfo() const;

    // Queries, any thread; the page queries on the thread of the scene items.
    bool getStartPlayVaild() const;
    bool checkHaveProgram() const;
    std::string getPagePlayTime() const;
    int getVideoPosition() const;

    // The specification code of the solution `data` names (0 while the check is off); on the
    // caller's thread, with a parse of its own.
    int judgeSolutionSpec(const lw::PlayDataInfo& data);
    // The geofences of the plan list `playData` names that are valid now, as JSON text (empty
    // when it cannot be read); on the caller's thread. Needs no root: the player front asks
    // before its first root exists too.
    static std::string getFixedPointInfo(const lw::PlayDataInfo& playData);

    // Posted to the schedule thread (run at once on it).
    void pause();
    void resume();
    // `index` is a page's position in its play list, as pageChanged reports it.
    void switchPage(int index);

    std::string getChildViewName() override { return "task"; }
    std::string getViewName() override { return "schedule"; }
    // A blocking "createItem" on the root item.
    bool createView(const std::string& json) override;
    DispatchOp* createChild(const SceneItemRef& childItem, int id) override;

    // Schedule thread: the task nodes, in creation order (tests and the tick), and the
    // urgent spot's task.
    std::vector<std::shared_ptr<VTask>> tasks();
    std::shared_ptr<VTask> spotTask() const { return m_spot.task(); }

    // Schedule thread. Ends the urgent spot: timers stopped; with a spot task, the task and
    // the spot's solution dropped, its scene item deleted, held tasks released (without
    // synchronised play) and the spot type back to "NORMAL".
    void destorySpot();
    // Whether the first schedule constraint of the spot solution's first task is open now.
    bool checkSpotInTime() const;
    // What the spot type does to the normal tasks when the spot starts or ends: "STOP" hides
    // and shows their page lists, "PAUSE" nothing here, any other resumes them.
    void applySpotTypeToTasks(const std::string& spotType, bool spotStarted);
    // Removes the task item of the id from the solution, its node and every scene item named
    // by the id. True.
    bool deleteMultiTask(int taskId);
    // Appends the update's task items to the solution and asks the scene for their items;
    // false when one cannot be written as JSON.
    bool addMultiTask(std::shared_ptr<lw::PlaySolution> update);

    // The specification check, forwarded; any thread.
    int judgeSulutionSpec(const std::vector<lw::SolutionTask>& tasks);
    bool calPrgIsSpecNormal(std::vector<lw::SolutionTask> tasks, int& errCode, std::string& errMsg,
                            bool check4K);

signals:
    void sigReadyCreateSpot(QString jsonData);
    void sigSetSpotBackcolor(QString jsonData);
    void sigDestroySpot();

public slots:
    int start();
    void destory();
    int startSpot();
    void free();
    void slotcontrolPageSwitch(int nCmd);
    void slotSetVideoProgress(float fProgress, std::int32_t time);
    // Builds the child of `parentQml` whose name is a task id (nothing connects it).
    void slotCreateSpotEnd(QObject* parentQml, QString name);
    // Adds, replaces or deletes one task of the running solution.
    void slotUpdateMultiPart(lw::PlayDataInfo playData);

private slots:
    void slotTimerOut();
    void spotSlotTimerOut();
    void slotSpotValidTimerOut();
    void playByOnceSlotTimerOut();

private:
    void runOnScheduleThread(std::function<void()> work);
    void fillPageStatistics(const lw::SolutionTask& task);
    void rotateToStartPage(lw::PlaySolution& solution, int startPage);

    FrontMailbox m_mailbox;
    PublishedPlay m_published;

    // Schedule thread.
    bool m_playLogStarted = false;
    bool m_running = false;
    std::shared_ptr<lw::PlaySolution> m_playSolution;
    ScheduleTasks m_tasks{*this, m_item, m_published};
    PlayOnceWatch m_playOnce{*this};
    UrgentSpot m_spot{*this, m_tasks};
    MultiTaskUpdate m_updates{*this, m_tasks, m_playOnce, m_published};
};
