/*
 * Ends a video's play at the video's finish signal, on a manual page switch, or at the check-out
 * once the video runs more than 500 ms past its planned end. A play ended that last way makes the
 * next restart ask the item for "restartTimeout".
 */
#include "media/vmediavideoasync.h"

#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "playerbase/jsonserializer/model/scenetree.h"

namespace {

// A video still playing this long after its planned end is ended.
constexpr std::int64_t kAsyncVideoGraceMs = 500;

}  // namespace

VMediaVideoAsync::VMediaVideoAsync(const SceneItemRef& item, lw::DispatchData* data,
                                   VObject* parent)
    : VMediaSelfDriven(item, data, parent) {
    m_bCompleteTimeOut = false;
    LOG_DEBUG("VMediaVideoAsync construct");
}

VMediaVideoAsync::~VMediaVideoAsync() {
    LOG_DEBUG("VMediaVideoAsync destruct.");
}

void VMediaVideoAsync::checkOutTime() {
    if (!isVideo()) {
        LOG_ERROR("can't be here");
        return;
    }
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    slidePausedWindow(now);
    if (!isPlaying()) {
        return;
    }
    // A forced end is checked first and does not set the time-out flag. With mEndTimeMillis 10000,
    // a tick at 10501 ends the play by time.
    if (m_bForceComplete) {
        complete();
    } else if (now - widget()->mEndTimeMillis > kAsyncVideoGraceMs) {
        m_bCompleteTimeOut = true;
        LOG_ERROR("video Timeout，set finish，the video status {}", m_stateType);
        complete();
    }
}

void VMediaVideoAsync::slotMediaPlayCompleted(QString name) {
    LOG_INFO("recv media finished signal: {}, spec: {}, m_stateType: {}", name.toStdString(),
             widget() == nullptr ? -1 : widget()->videoSpec, m_stateType);
    if (m_stateType == kStateCompleted) {
        LOG_WARN("video finish singal may emit twice!");
        return;
    }
    complete();
}

void VMediaVideoAsync::restart() {
    LOG_INFO("VMediaVideoAsync restart, m_bCompleteTimeOut = {}", m_bCompleteTimeOut);
    m_bForceComplete = false;
    m_stateType = kStateRestarted;
    // The new play window is set before the item is asked to restart.
    modifyMediaTime();
    // The flag is cleared here, so only the first restart after a time-out takes this path.
    if (m_bCompleteTimeOut) {
        m_bCompleteTimeOut = false;
        m_item.restartTimeout();
    } else {
        m_item.restart();
    }
}
