#include "support/standinmedia.h"

#include <QMetaObject>
#include <QVariant>

#include <common/lumotime.h>

#include "idispatchcallback.h"
#include "pagefacts.h"
#include "playerbase/jsonserializer/scenetree.h"
#include "videopreload.h"

namespace testsupport {

namespace {

std::atomic<int> g_liveNodes{0};

IDispatchCallback* callbackOf(VObject* parent) {
    return dynamic_cast<IDispatchCallback*>(parent);
}

}  // namespace

StandInMedia::StandInMedia(MediaNodeKind kind, QObject* item, lw::Widget* widget, VObject* parent)
    : VBaseMedia(item, widget, parent), m_kind(kind) {
    ++g_liveNodes;
    if (item != nullptr) {
        connect(item, SIGNAL(baseMediaStart(QString)), this, SLOT(slotStart(QString)));
        connect(item, SIGNAL(baseMediaPrePared(QString)), this, SLOT(slotPrepared(QString)));
        if (kind != MediaNodeKind::Base) {
            connect(item, SIGNAL(baseMediaFinished(QString)), this, SLOT(slotFinished(QString)));
        }
        QMetaObject::invokeMethod(item, "play", Qt::QueuedConnection);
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
        [](MediaNodeKind kind, QObject* item, lw::Widget* widget, VObject* parent) {
            return new StandInMedia(kind, item, widget, parent);
        });
}

StandInMedia::Installed::~Installed() {
    MediaNodeFactory::setMaker({});
}

void StandInMedia::slotStart(QString) {
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    m_stateType = kStateStarted;
    m_startTime = now;
    if (lw::Widget* w = widget()) {
        w->mStartTimeMillis = now;
        w->mEndTimeMillis = 0;
    }
    if (m_started) {
        return;
    }
    m_started = true;
    if (IDispatchCallback* callback = callbackOf(m_parent)) {
        callback->viewStart(m_item.data(), this);
    }
}

void StandInMedia::slotFinished(QString) {
    complete();
}

void StandInMedia::slotPrepared(QString) {
    m_stateType = kStatePrepared;
    if (IDispatchCallback* callback = callbackOf(m_parent)) {
        callback->viewPrepared(m_item.data(), this, widget() == nullptr ? 0 : widget()->type);
    }
}

void StandInMedia::complete() {
    if (m_stateType == kStateCompleted) {
        return;
    }
    m_stateType = kStateCompleted;
    m_forced = false;
    if (lw::Widget* w = widget()) {
        w->mEndTimeMillis = LumoTime::getCurrentMilliseconds();
    }
    if (IDispatchCallback* callback = callbackOf(m_parent)) {
        callback->viewCompleted(m_item.data(), this);
    }
}

void StandInMedia::checkOutTime() {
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
    const std::int64_t duration = w == nullptr ? 0 : w->duration;
    if (m_forced || LumoTime::getCurrentMilliseconds() - m_startTime >= duration) {
        complete();
    }
}

void StandInMedia::pause() {
    m_paused = true;
    if (!m_item.isNull()) {
        QMetaObject::invokeMethod(m_item.data(), "pause", Qt::QueuedConnection);
    }
}

void StandInMedia::resume() {
    m_paused = false;
    if (!m_item.isNull()) {
        QMetaObject::invokeMethod(m_item.data(), "resume", Qt::QueuedConnection);
    }
}

void StandInMedia::restart() {
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    m_stateType = kStateRestarted;
    m_startTime = now;
    m_forced = false;
    if (lw::Widget* w = widget()) {
        w->mStartTimeMillis = now;
        w->mEndTimeMillis = 0;
    }
    if (!m_item.isNull()) {
        QMetaObject::invokeMethod(m_item.data(), "restart", Qt::QueuedConnection);
    }
}

int StandInMedia::getVideoPosition() {
    return isVideoWidget(widget()) ? askVideoPosition(m_item.data()) : 0;
}

void StandInMedia::forceComplete() {
    m_forced = true;
}

void StandInMedia::pauseMoveEffect() {
    ++m_pauseMoveEffects;
}

void StandInMedia::setVolume(float volume) {
    if (isVideoWidget(widget()) && !m_item.isNull()) {
        QMetaObject::invokeMethod(m_item.data(), "setVolume", Qt::QueuedConnection,
                                  Q_ARG(QVariant, QVariant(volume)));
    }
}

}  // namespace testsupport
