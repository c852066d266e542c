#pragma once

// What the player front hands the schedule root from its own (GUI) thread: the start records
// of the normal play and of the urgent spot, the multi-task updates for the next start, the
// geofence custom ids, the watermark registry and two flags. The front writes, the schedule
// thread reads a copy when it acts; neither waits for the other longer than a copy takes.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <QPointer>

#include "showrunner/base/playdatainfo.h"

class AiWatermarkRegistry;

class FrontMailbox {
public:
    void setPlayData(const lw::PlayDataInfo& data);
    lw::PlayDataInfo playData() const;
    void setSpotPlayData(const lw::PlayDataInfo& data);
    lw::PlayDataInfo spotPlayData() const;

    // Replaces the update list and marks it pending for the next start.
    void setUpdates(const std::vector<lw::PlayDataInfo>& updates);
    // For a start: a list applied by an earlier start and not handed over again is dropped;
    // the pending mark is cleared; what stays is answered (and kept).
    std::vector<lw::PlayDataInfo> updatesForStart();

    void setGeofences(const std::vector<std::string>& geofences);
    std::vector<std::string> geofences() const;

    void setWatermarkRegistry(AiWatermarkRegistry* registry);
    QPointer<AiWatermarkRegistry> watermarkRegistry() const;

    void setPreview(bool preview) { m_isPreview = preview; }
    bool isPreview() const { return m_isPreview; }
    void setNeedJudgeSpec(bool need) { m_needJudgeSpec = need; }
    bool needJudgeSpec() const { return m_needJudgeSpec; }

private:
    // Guards the handed-over values below it (the flags are atomics of their own).
    mutable std::mutex m_mutex;
    lw::PlayDataInfo m_playDataInfo;
    lw::PlayDataInfo m_spotPlayData;
    bool m_updatePending = false;
    std::vector<lw::PlayDataInfo> m_updateList;
    std::vector<std::string> m_geofenceList;
    QPointer<AiWatermarkRegistry> m_aiWatermarkRegistry;

    std::atomic<bool> m_isPreview{false};
    std::atomic<bool> m_needJudgeSpec{false};
};
