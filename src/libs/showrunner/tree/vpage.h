#pragma once

// The node of one page (one scene of a play list). It asks its item for one region item per
// region, builds all region nodes at once when every region item exists, decides from the
// regions' reports when the page has started and completed, ends itself at its end time (under
// DURATION, or in synchronised play) on whole seconds, writes a play-log entry for each medium
// the end cuts short, and drops regions that cannot play.

#include <map>
#include <utility>
#include <vector>

#include "node/dispatchop.h"
#include "node/idispatchcallback.h"
#include "node/pagefacts.h"
#include "node/qmlbaseview.h"

namespace lw {
struct Scene;
struct ScheduleWidgetContainer;
}  // namespace lw

class VPage : public QmlBaseView, public DispatchOp, public IDispatchCallback {
    Q_OBJECT

public:
    // Asynchronous play: a page played by content whose regions never report a start ends at
    // the later of its end time and this long after its start, so that its page list moves on.
    static constexpr std::int64_t kStalledPageMs = 30000;

    VPage(const SceneItemRef& item, lw::Scene* scene, VObject* parent);
    ~VPage() override;

    bool isAllChildViewCreated() override;
    std::string getChildViewName() override { return "widgetContainer"; }
    std::string getViewName() override { return "page"; }
    DispatchOp* createChild(const SceneItemRef& childItem, int id) override;

    std::string getPagePlayTime() override;
    void pause() override;
    void resume() override;
    void restart() override;
    void checkOutTime() override;

    void viewCompleted(const SceneItemRef& childItem, DispatchOp* child) override;
    void viewStart(const SceneItemRef& childItem, DispatchOp* child) override;
    void viewUnused() override { notImplemented(); }
    void viewPrepared(const SceneItemRef& childItem, DispatchOp* child, int mediaType) override;
    void notifyParentSetvisible() override;
    void notifyParentNotValid(const SceneItemRef& childItem, DispatchOp* child) override;

    bool isTimesComplete() const;
    void resetContainersData();
    // A manual page switch: under DURATION the next check-out ends the page; the media of
    // every region complete.
    void forceComplete();
    void delFinishedVideoResource();

    // What the page queries need of this page (published by the task).
    PageFact facts() const;

private slots:
    void slotRaiseZ();
    void slotVolumeChanged(float volume);

private:
    lw::Scene* scene() const;
    void createContainers();
    void notifyParentStart();
    void notifyParentCompleted();
    void setPageStarted();
    void setContainerCompleted(int id, bool done);
    IDispatchCallback* parentCallback() const;
    int validContainerCount() const;

    int m_startedCount = 0;
    int m_invalidCount = 0;
    int m_createdViewCount = 0;
    int m_containerCount = 0;
    // Reported region items and their regions, in the order of the reports.
    std::vector<std::pair<SceneItemRef, lw::ScheduleWidgetContainer*>> m_pendingContainerItems;
    bool m_isPause = false;
    std::map<int, bool> m_containerCompleted;
    bool m_startNotified = false;
};
