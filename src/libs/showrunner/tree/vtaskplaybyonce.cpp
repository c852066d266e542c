/*
 * Implements the play-once task. It is a plain, non-preview task whose viewCompleted hides the
 * normal list and sets the finished flag. This happens the first time a list reports while the
 * current constraint is a play-once one.
 */
#include "tree/vtaskplaybyonce.h"

#include <common/spdlogger.h>

#include "tree/vpagelist.h"

VTaskPlayByOnce::VTaskPlayByOnce(const SceneItemRef& taskItem,
                                 const std::vector<lw::DispatchConstraint>& constraints, int taskId,
                                 VObject* parent)
    : VTask(taskItem, constraints, taskId, parent, false) {
    LOG_DEBUG("VTaskPlayByOnce construct");
}

VTaskPlayByOnce::~VTaskPlayByOnce() {
    LOG_DEBUG("VTaskPlayByOnce destruct.");
}

void VTaskPlayByOnce::viewCompleted(const SceneItemRef&, DispatchOp*) {
    // Whichever list reports (the insert one too): only the current normal constraint counts.
    if (m_curConstraint == nullptr || !m_curConstraint->playByOnce || m_isFinished != 0) {
        return;
    }
    LOG_DEBUG("playbyonce finish");
    if (m_list != nullptr) {
        m_list->setVisible(false);
    }
    // Set once and never cleared here, so every later report returns at the guard above.
    m_isFinished = 1;
}
