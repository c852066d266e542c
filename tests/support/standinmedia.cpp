#include "support/standinmedia.h"

#include <common/lumotime.h>

#include "node/idispatchcallback.h"
#include "node/pagefacts.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "solution/videopreload.h"

namespace testsupport {

namespace {

std::atomic<int> g_liveNodes{0};

// Null for an absent or non-callback parent; callers then skip the report.
IDispatchCallback* callbackOf(VObject* parent) {
    return dynamic_cast<IDispatchCallback*>(parent);
}

}  // namespace

StandInMedia::StandInMedia(MediaNodeKind kind, const SceneItemRef& item, lw::Widget* widget,
                           VObject* parent)
    : VBaseMedia(item, widget, parent), m_kind(kind) {
    ++g_liveNodes;
    // The media-node base asked the item to "play" and hears its prepared and start reports;
    // a start reaches the stand-in as viewStart.
    if (kind != MediaNodeKind::Base) {
        // These kinds end on the item's finished signal, not by the clock in checkOutTime.
        connectItemSignals({{scenecontract::baseMediaFinished, SLOT(slotFinished(QString))}});
    }
}

StandInMedia::~StandInMedia() {
    --g_liveNodes;
}

int StandInMedia::liveCount() {
    return g_liveNodes;
}

StandInMedia::Installed::Installed() {
    MediaNodeFactory::setMaker(
        [](MediaNodeKind kind, const SceneItemRef& item, lw::Widget* widget, VObject* parent) {
            return new StandInMedia(kind, item, widget, parent);
        });
}

StandInMedia::Installed::~Installed() {
    MediaNodeFactory::setMaker({});
}

void StandInMedia::viewStart(const SceneItemRef&, DispatchOp*) {
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    m_stateType = kStateStarted;
    m_startTime = now;
    if (lw::Widget* w = widget()) {
        w->mStartTimeMillis = now;
        w->mEndTimeMillis = 0;
    }
    // A later start still resets the times above, but the parent is not told again.
    if (m_started) {
        return;
    }
    m_started = true;
    if (IDispatchCallback* callback = callbackOf(m_parent)) {
        callback->viewStart(m_item, this);
    }
}

void StandInMedia::slotFinished(QString) {
    complete();
}

void StandInMedia::complete() {
    // Keeps one end from being reported twice, such as a finished signal after a forced check-out.
    if (m_stateType == kStateCompleted) {
        return;
    }
    m_stateType = kStateCompleted;
    m_forced = false;
    if (lw::Widget* w = widget()) {
        w->mEndTimeMillis = LumoTime::getCurrentMilliseconds();
    }
    if (IDispatchCallback* callback = callbackOf(m_parent)) {
        callback->viewCompleted(m_item, this);
    }
}

void StandInMedia::checkOutTime() {
    // A paused node never ends here; an unpaused non-base node ends only after forceComplete.
    if (m_kind != MediaNodeKind::Base || m_paused) {
        if (m_forced && !m_paused) {
            complete();
        }
        return;
    }
    if (m_stateType != kStateStarted && m_stateType != kStateRestarted) {
        return;
    }
    const lw::Widget* w = widget();
    // With no widget the duration is 0, so the first check-out ends it; a start at 1000 ms with a
    // 5000 ms duration ends at the first check-out at 6000 ms or later.
    const std::int64_t duration = w == nullptr ? 0 : w->duration;
    if (m_forced || LumoTime::getCurrentMilliseconds() - m_startTime >= duration) {
        complete();
    }
}

void StandInMedia::pause() {
    m_paused = true;
    m_item.pause();
}

void StandInMedia::resume() {
    m_paused = false;
    m_item.resume();
}

void StandInMedia::restart() {
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    m_stateType = kStateRestarted;
    m_startTime = now;
    // A restart drops a pending forced end and, unlike a start, tells the parent nothing.
    m_forced = false;
    if (lw::Widget* w = widget()) {
        w->mStartTimeMillis = now;
        w->mEndTimeMillis = 0;
    }
    m_item.restart();
}

int StandInMedia::getVideoPosition() {
    if (!isVideoWidget(widget())) {
        return 0;
    }
    // Asked on the item's thread, as the media node asks it.
    int position = 0;
    m_item.call([&position](QObject* item) { position = askVideoPosition(item); });
    return position;
}

void StandInMedia::forceComplete() {
    m_forced = true;
}

void StandInMedia::pauseMoveEffect() {
    ++m_pauseMoveEffects;
}

void StandInMedia::setVolume(float volume) {
    // Non-video widgets ignore the volume.
    if (isVideoWidget(widget())) {
        m_item.setVolume(volume);
    }
}

}  // namespace testsupport
