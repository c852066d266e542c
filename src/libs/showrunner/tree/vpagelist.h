#pragma once

// The node of one play list of a task. It has no item of its own: it works on the task's item,
// which creates the page items. It lays the order of play down in a page-id queue (used as a
// circle), picks and times the first and each next page with its page timing calculator,
// builds the page node of each page item, keeps the page on screen until the next one has
// started, fills regions fed by media lists, skips empty pages, follows the play list's
// validity windows, and reports every page start to the player front.

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include <QMap>

#include "node/dispatchop.h"
#include "node/idispatchcallback.h"
#include "node/pagefacts.h"
#include "node/qmlbaseview.h"
#include "tree/ischedulecalc.h"

namespace lw {
struct DispatchData;
struct PlayList;
struct Scene;
}  // namespace lw

class VPageList : public QmlBaseView, public DispatchOp, public IDispatchCallback {
public:
    // Synchronised play: a first page with less time than this left is not shown; the page
    // list waits for the next page boundary.
    static constexpr std::int64_t kMinFirstPageMs = 3000;

    // Plays its own copy of `playList` on the task item `item`.
    VPageList(const SceneItemRef& item, lw::DispatchData* playList, VObject* parent);
    ~VPageList() override;

    std::string getChildViewName() override { return "page"; }
    std::string getViewName() override { return "pageList"; }
    DispatchOp* createChild(const SceneItemRef& childItem, int id) override;
    // The pages of this play list only: an insert list plays beside the task's paused normal
    // list on the same task item, each building the page items of its own play list.
    bool buildsChildView(const QString& id) override;
    virtual void switchNextPage(DispatchOp* child, bool fromInvalid);

    void pause() override;
    void resume() override;
    void restart() override;
    void checkInTime() override;
    void checkOutTime() override;

    void viewCompleted(const SceneItemRef& childItem, DispatchOp* child) override;
    void viewStart(const SceneItemRef& childItem, DispatchOp* child) override;
    void viewUnused() override { notImplemented(); }
    void viewPrepared(const SceneItemRef&, DispatchOp*, int) override { notImplemented(); }
    void notifyParentNotValid(const SceneItemRef& childItem, DispatchOp* child) override;

    // Jumps to the page at `index` of the play list's scenes (the index pageChanged carries):
    // it becomes the next page and the page on screen ends. An index outside the list turns
    // nothing, and the page on screen still ends.
    void switchPage(int index);

    bool isPaused() const { return m_pauseState; }
    const PageIdQueue& pageIdQueue() const { return m_pageIdQueue; }
    lw::PlayList* playList() const;
    PageListFacts facts() const;

private:
    void initPageIdQueue();
    void startFistPage();
    void switchFirstPage(lw::Scene* page);
    lw::Scene* moveToNextValidPage();
    lw::Scene* skipEmptyPages(lw::Scene* scene);
    bool isPageEmpty(const lw::Scene* scene) const;
    void addMedialistinfoToPage(lw::Scene* scene);
    bool destoryLastWidgetRes();
    void notifyParentPageChanged(int id);
    bool createPageView(lw::Scene* page);
    IDispatchCallback* parentCallback() const;
    void forgetPage(DispatchOp* node);

    bool m_pauseState = false;
    PageIdQueue m_pageIdQueue;
    PageIdQueue m_originPageIdQueue;
    std::unique_ptr<IScheduleCalc> m_scheduleCalc;
    std::pair<SceneItemRef, DispatchOp*> m_lastPagePair{SceneItemRef(), nullptr};
    DispatchOp* m_lastPage = nullptr;
    QMap<std::string, int> m_mediaListIndex;
    int m_completedCount = 0;
    bool m_isValid = true;
};
