#pragma once

// The node of one region of a page. It chooses the widget that plays next, asks its item to
// create the widget's item, builds the widget's media node, hands the screen from the widget
// shown before to the new one when the new one starts, counts the plays, and tells the page
// when the region has played out or cannot play at all.
//
// Order-list mode (pickCount above 1): the widgets at the 1-based positions of orderIDArray,
// each once per cycle; positions outside the widget list are skipped. Repeat-count mode: the
// widgets in turn, each as often as its repeatCount, skipping those closed now.

#include <map>
#include <vector>

#include "node/dispatchop.h"
#include "node/idispatchcallback.h"
#include "node/qmlbaseview.h"

namespace lw {
struct ScheduleWidgetContainer;
struct Widget;
}  // namespace lw

class VBaseMedia;

class VWidgetContainer : public QmlBaseView, public DispatchOp, public IDispatchCallback {
    Q_OBJECT

public:
    VWidgetContainer(const SceneItemRef& item, lw::ScheduleWidgetContainer* data, VObject* parent);
    ~VWidgetContainer() override;

    std::string getChildViewName() override { return "widget"; }
    std::string getViewName() override { return "widgetContainer"; }
    DispatchOp* createChild(const SceneItemRef& childItem, int id) override;

    void pause() override;
    void resume() override;
    void restart() override;

    void viewCompleted(const SceneItemRef& childItem, DispatchOp* child) override;
    void viewStart(const SceneItemRef& childItem, DispatchOp* child) override;
    void viewUnused() override { notImplemented(); }
    void viewPrepared(const SceneItemRef& childItem, DispatchOp* child, int mediaType) override;
    void notifyParentSetvisible() override;

    // Restores the repeat counts and both indexes; with `pauseMoveEffects` the media nodes
    // stop their moving effects.
    void resetData(bool pauseMoveEffects);
    // The first media node not completed; null, logged, when none.
    VBaseMedia* getCurrentWidget();
    std::map<int, int> getId2RepeatCount() const { return m_id2RepeatCount; }
    // A manual page switch: every media node completes.
    void forceComplete();
    void delFinishedVideoResource();
    // The items of the media nodes that play videos, in node order (for the position query).
    std::vector<SceneItemRef> videoItems() const;

signals:
    void sigContainerNotValid();

private slots:
    void slotContainerNotValid();
    void slotVolumeChanged(float volume);

private:
    lw::ScheduleWidgetContainer* container() const;
    lw::Widget* switchNextWidget(int lastWidgetId);
    void playNextWidget(lw::Widget* widget, int lastWidgetId);
    lw::Widget* findMedialistWidget();
    lw::Widget* findNextValidWidget();
    void moveToNextWidgetIndex();
    lw::Widget* findWidgetById(int id);
    bool decreaseWidgetRepeatCountById(int id);
    bool resetWidgetRepeatCount();
    void delVideoResource(lw::Widget* widget);
    bool destoryLastWidgetRes();
    IDispatchCallback* parentCallback() const;
    std::vector<VBaseMedia*> mediaNodes() const;

    bool m_isMediaList = false;
    bool m_isPause = false;
    int m_orderIndex = 0;
    int m_curWidgetIndex = 0;
    std::map<int, int> m_id2RepeatCount;
    SceneItemRef m_lastWidgetQml;
    DispatchOp* m_lastWidgetObj = nullptr;
    int m_curWidgetId = -1;
    DispatchOp* m_curWidgetObj = nullptr;
};
