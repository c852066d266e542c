/*
 * Ends the play of an item that reports its own end. The item's finish signal completes the play;
 * the tick's check-out completes it only when a video overruns its planned end or after a manual
 * page switch.
 */
#include "media/vmediaselfdriven.h"

#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "playerbase/jsonserializer/model/scenetree.h"

namespace {

// A video still playing this long after its planned end is ended.
constexpr std::int64_t kVideoGraceMs = 2000;

}  // namespace

VMediaSelfDriven::VMediaSelfDriven(const SceneItemRef& item, lw::DispatchData* data,
                                   VObject* parent)
    : VBaseMedia(item, data, parent) {
    connectItemSignals({{scenecontract::baseMediaFinished, SLOT(slotMediaPlayCompleted(QString))}});
    LOG_DEBUG("VMediaPlayByCount construct");
}

VMediaSelfDriven::~VMediaSelfDriven() {
    LOG_DEBUG("VMediaPlayByCount destruct.");
}

void VMediaSelfDriven::checkOutTime() {
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    // This runs before the state check, so a paused node's window keeps sliding whatever its
    // state.
    slidePausedWindow(now);
    if (widget() == nullptr || !isPlaying()) {
        return;
    }
    if (isVideo()) {
        // With mEndTimeMillis 10000, a check-out at 12001 completes the play and one at 12000 does
        // not.
        if (now - widget()->mEndTimeMillis > kVideoGraceMs) {
            LOG_ERROR("video Timeout，set finish，the video status {}", m_stateType);
            complete();
        }
        return;
    }
    if (m_bForceComplete) {
        complete();
    }
}

void VMediaSelfDriven::slotMediaPlayCompleted(QString name) {
    LOG_INFO("recv media finished signal: {}", name.toStdString());
    // A finish signal arriving after the play has already completed, by time or by force, is not
    // reported again.
    if (m_stateType != kStateCompleted) {
        complete();
    }
}
