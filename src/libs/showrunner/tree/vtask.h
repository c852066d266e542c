#pragma once

// One task of a running solution. From its schedule constraints, sorted by priority, it
// decides which play list plays now and keeps at most two page lists as children: the normal
// one, and an insert one for a SPOTS constraint, which holds the normal one while it plays. It
// also holds its page lists while an urgent spot plays. Not a QObject; schedule thread.

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "node/dispatchop.h"
#include "node/pagefacts.h"
#include "node/sceneitemref.h"
#include "playerbase/jsonserializer/model/dispatchconstraint.h"

class VPageList;

class VTask : public DispatchOp {
public:
    static constexpr int kUrgentSpotTaskId = 88888888;

    VTask(const SceneItemRef& taskItem, const std::vector<lw::DispatchConstraint>& constraints,
          int taskId, VObject* parent, bool isPreview);
    ~VTask() override;

    void checkInTime() override;
    void checkOutTime() override;

    void createPageList(const SceneItemRef& item);
    // A copy sorted by priority, highest first; the page ids of insert constraints' scenes are
    // multiplied by 10 and remembered as insert page names.
    std::vector<lw::DispatchConstraint> sortPlaylistByPriority(
        std::vector<lw::DispatchConstraint>* constraints);
    bool hasValidTimeWindow();

    void setUrgentSpotState(bool on);
    int getSpotPlayState() const { return m_spotPlayState; }
    void setSpotPlayState(int state) { m_spotPlayState = state; }
    int getTaskId() const { return m_taskId; }
    bool isPreview() const { return m_isPreview; }
    void setVisible(bool visible);
    void setColor(const QString& color);
    // Passes the page index to the normal page list.
    void switchPage(int index);

    // What the page queries need of the pages on screen.
    TaskFacts facts() const;

    VPageList* normalPageList() const { return m_list; }
    VPageList* insertPageList() const { return m_listSpot; }
    const std::vector<std::string>& spotPageIds() const { return m_spotPageIds; }

protected:
    struct NodeOnly {};
    // The node alone: no constraints, item or id, no page list; a derived kind fills them.
    VTask(VObject* parent, NodeOnly);

    // Sets the task's id and preview flag, and tells the nodes it will make.
    void setIdentity(int taskId, bool isPreview);
    // Takes a page list out of the children and deletes it now.
    void deletePageList(VPageList* list);
    // Deletes the named items under the task item; with `keepSpotPages` the insert pages stay.
    void deleteNamedItems(const char* logText, bool keepSpotPages);
    const lw::DispatchConstraint* firstValidConstraint() const;
    // Whether the constraint plays the task's insert (spot) pages.
    static bool isInsert(const lw::DispatchConstraint& constraint);

    bool m_isPreview = false;
    std::unique_ptr<std::vector<lw::DispatchConstraint>> m_dispatchConstraint;
    int m_taskId = -1;
    SceneItemRef m_taskItem;
    int m_spotPlayState = 0;
    int m_curConstraintId = -1;
    std::vector<std::string> m_spotPageIds;
    bool m_isInsertPlaying = false;
    lw::DispatchConstraint* m_spotConstraint = nullptr;
    VPageList* m_listSpot = nullptr;
    bool m_urgentSpotState = false;
    VPageList* m_list = nullptr;
    lw::DispatchConstraint* m_curConstraint = nullptr;
};
