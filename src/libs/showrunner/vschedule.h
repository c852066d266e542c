#pragma once

// The root of a running solution, linked to the scene's root item. Made on the GUI thread by
// the player front and moved to the schedule thread, where every slot, timer and child report
// runs. A start parses the plan list, fills the page figures, has the scene create one item per
// task (a blocking call, the tree's only one), and ticks the task nodes the scene reports.
//
// Threads: the task nodes live on the schedule thread. The front's setters store under a small
// lock; its pause, resume and page switch are posted to the schedule thread; its queries read
// what the schedule thread publishes (whether tasks play, an immutable copy of the solution,
// each task's page facts), and the page queries ask the video items on the calling (GUI)
// thread. Nothing here makes the GUI thread wait for the schedule thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QPointer>

#include "pagefacts.h"
#include "playerbase/jsonserializer/playsolution.h"
#include "qmlbaseview.h"
#include "showrunner/playdatainfo.h"

class AiWatermarkRegistry;
class BackgroundMusic;
class QTimer;
class VTask;

class VSchedule : public QmlBaseView {
    Q_OBJECT

public:
    static constexpr int kSyncTickMs = 16;
    static constexpr int kTickMs = 100;
    // Synchronised play acts within the first 31 ms of each wall-clock second.
    static constexpr int kSyncWindowMs = 30;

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

    // Posted to the schedule thread (run at once on it).
    void pause();
    void resume();
    // `index` is a page's position in its play list, as pageChanged reports it.
    void switchPage(int index);

    std::string getChildViewName() override { return "task"; }
    std::string getViewName() override { return "schedule"; }
    // A blocking "createItem" on the root item.
    bool createView(const std::string& json) override;
    DispatchOp* createChild(QObject* childItem, int id) override;

    // Schedule thread: the task nodes, in creation order (tests and the tick).
    std::vector<std::shared_ptr<VTask>> tasks();

signals:
    void sigReadyCreateSpot(QString jsonData);
    void sigSetSpotBackcolor(QString jsonData);
    void sigDestroySpot();

public slots:
    int start();
    void destory();
    void free();
    void slotcontrolPageSwitch(int nCmd);
    void slotSetVideoProgress(float fProgress, std::int32_t time);

private slots:
    void slotTimerOut();

private:
    void runOnScheduleThread(std::function<void()> work);
    void fillPageStatistics(const lw::SolutionTask& task);
    void rotateToStartPage(lw::PlaySolution& solution, int startPage);
    void publishTasks();
    void publishFacts();

    // Front's values, under m_dataMutex.
    mutable std::mutex m_dataMutex;
    bool m_updatePending = false;
    lw::PlayDataInfo m_playDataInfo;
    std::vector<lw::PlayDataInfo> m_updateList;
    lw::PlayDataInfo m_spotPlayData;
    std::vector<std::string> m_geofenceList;
    QPointer<AiWatermarkRegistry> m_aiWatermarkRegistry;

    std::atomic<bool> m_isPreview{false};
    std::atomic<bool> m_needJudgeSpec{false};

    // Schedule thread.
    bool m_playLogStarted = false;
    bool m_running = false;
    std::shared_ptr<BackgroundMusic> m_backgroundAudio;
    std::shared_ptr<QTimer> m_tickTimer;
    std::mutex m_taskMutex;
    std::vector<std::shared_ptr<VTask>> m_taskList;
    std::vector<std::shared_ptr<TaskFactsBox>> m_factsBoxes;
    std::shared_ptr<lw::PlaySolution> m_playSolution;
    int m_lastGroupId = -1;

    // Published by the schedule thread for the queries.
    std::atomic<bool> m_startPlayValid{false};
    mutable std::mutex m_publishMutex;
    std::shared_ptr<const lw::PlaySolution> m_publishedSolution;
    std::vector<std::shared_ptr<TaskFactsBox>> m_publishedFacts;
};
