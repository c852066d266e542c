/*
 * Runs one widget's play through its QML item and reports it to the parent region. The item's
 * signals drive the state: prepared sets the widget's time window and tells the region, and start
 * shows the item and tells the region once. Under synchronised play, start and show are both held
 * by a single-shot timer and then a bounded sleep aimed at the region's start time plus 3000 ms.
 * checkOutTime ends the play once now reaches the window's end or forceComplete was called. A
 * pause slides the window so paused time does not count, and picture-group page commands and video
 * seeks move the same window.
 */
#include "media/vbasemedia.h"

#include <QCoreApplication>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <common/commonutils.h>
#include <common/logexcerpt.h>
#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/postedwork.h"
#include "base/shareddefine.h"
#include "node/pagefacts.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "playerbase/validity/avalidhelper.h"
#include "playlog/playlog.h"
#include "showrunner/base/vevent.h"
#include "solution/lwdatahelper.h"

namespace {

// An office document shown as a list of page pictures.
constexpr std::int32_t kPictureGroup = 16;

// The synchronised start falls this long after the region's start time.
constexpr std::int64_t kSyncOffsetMs = 3000;
// The longest alignment wait.
constexpr std::int32_t kLongestSyncWaitMs = 3000;

// The sync timer's period for pictures, by machine.
int pictureSyncPeriodMs() {
    // Checked in order and the first match wins, so a machine of the first type gets 1000 ms even
    // when its product is also one of the two listed.
    const GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    const std::string machineType = cfg.getMachineType();
    const std::string productName = cfg.getProductName();
    if (machineType == ANDROID_MACHINE_TYPE_T312X) {
        return 1000;
    }
    if (productName == PRODUCT_ZDT6Q || productName == PRODUCT_QRV715H) {
        return 500;
    }
    if (machineType == ANDROID_MACHINE_TYPE_T3328) {
        return 1500;
    }
    return 2000;
}
// Used for every widget that is not a picture, videos included, and for a node without a widget.
constexpr int kOtherSyncPeriodMs = 2300;

// start + 3000 - now on the low 32 bits of both times, as 32-bit arithmetic that wraps.
std::int32_t syncExtraMs(std::int64_t start, std::int64_t now) {
    // Example: start 10000 and now 12500 give 500 ms left. Now 14000 gives 4294966296 unsigned,
    // which is read back as -1000. The cut to 32 bits gives the true result while the real
    // difference stays within about ±24 days.
    const std::uint32_t extra = static_cast<std::uint32_t>(start) +
                                static_cast<std::uint32_t>(kSyncOffsetMs) -
                                static_cast<std::uint32_t>(now);
    return static_cast<std::int32_t>(extra);
}

// The alignment wait: never negative, never above 3000 ms.
std::int32_t boundedSyncWait(std::int64_t start) {
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    std::int32_t extra = syncExtraMs(start, now);
    LOG_INFO("sync play, tDiff: {}, will sleep extra {} ms", now - start, extra);
    // Negative means the target moment has passed, so the start is immediate. Above 3000 means the
    // start time lies ahead of now: start = now + 5000 gives 8000, capped to 3000 so this thread
    // sleeps at most 3 s.
    if (extra < 0) {
        LOG_ERROR("can't be here, the sync will be not accurate anymore");
        extra = 0;
    } else if (extra > kLongestSyncWaitMs) {
        LOG_WARN("a big forward timing action occurred!!");
        extra = kLongestSyncWaitMs;
    }
    return extra;
}

// When the first-page-to-play flag is set, even a synchronised play starts and shows without any
// timer or sleep.
bool syncDelays() {
    const GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    return cfg.isSyncPlay() && !cfg.isFirstPageToPlay();
}

}  // namespace

// m_widget is null when data is not a lw::Widget, and the methods that read it check for that
// first.
VBaseMedia::VBaseMedia(const SceneItemRef& item, lw::DispatchData* data, VObject* parent)
    : QmlBaseView(item, false),
      DispatchOp(parent, data),
      m_widget(dynamic_cast<lw::Widget*>(data)) {
    LOG_DEBUG("VBaseMedia construct begin");
    connectItemSignals({
        {scenecontract::baseMediaPrePared, SLOT(slotBaseMediaPrepared(QString))},
        {scenecontract::baseMediaStart, SLOT(slotBaseMediaStart(QString))},
        {scenecontract::baseMediaVisible, SLOT(slotBaseMediaVisible(QString))},
        {scenecontract::baseMediaError, SLOT(slotBaseMediaError(QString))},
        {scenecontract::baseMediaWaringReport, SLOT(slotBaseMediaWaringReport(QString))},
    });
    // Only a DispatchOp parent supplies the start time that both sync waits measure from.
    if (const auto* region = dynamic_cast<DispatchOp*>(parent)) {
        m_startTime = region->startTime();
    }
    // Under sync play a video hands the region's start time to the platform through JniHelper.
    if (GlobalPlayerCfg::instance().isSyncPlay() && isVideo()) {
        LOG_DEBUG("VBaseMedia setPageTime");
        JniHelper::setPageTime(m_startTime);
    }
    // Only a picture group reads its page count and page duration, and only controlPageSwitch uses
    // them.
    if (m_widget != nullptr && m_widget->type == kPictureGroup) {
        getOfficeSizeAndDuration();
    }
    // The item is told to play at construction; the signals connected above then move the state
    // on.
    m_item.play();
    // Not paused, so slidePausedWindow leaves the window alone until pause() sets a mark.
    m_pauseStartTime = -1;
    m_bPause = false;
    LOG_DEBUG("VBaseMedia construct end");
}

VBaseMedia::~VBaseMedia() {
    LOG_DEBUG("VBaseMedia destruct.");
}

// Null when the parent does not implement IDispatchCallback; each notification to the parent is
// then skipped.
IDispatchCallback* VBaseMedia::parentCallback() const {
    return dynamic_cast<IDispatchCallback*>(m_parent);
}

bool VBaseMedia::isPlaying() const {
    return m_stateType == kStateStarted || m_stateType == kStateRestarted;
}

// False without a widget, so the video-only methods below do nothing for such a node.
bool VBaseMedia::isVideo() const {
    return m_widget != nullptr && m_widget->type == mediakind::kVideo;
}

void VBaseMedia::getOfficeSizeAndDuration() {
    LOG_DEBUG("VBaseMedia::getOfficeSizeAndDuration");
    m_pictureCount = 0;
    m_pictureDuration = 0;
    // The pages are the entries of the list, or the members of an object given in its place
    // (its first page is then its first member by name).
    // Metadata that does not describe the pages (not JSON, no pages, no numeric duration of the
    // first page, or one beyond the range of an int) leaves both at 0: the document then steps
    // by nothing.
    const nlohmann::json meta = nlohmann::json::parse(m_widget->metadata, nullptr, false, false);
    // find is only called on an object; for anything else list is end(), and the is_object test
    // below rejects it first.
    const auto list = meta.is_object() ? meta.find("pictureList") : meta.end();
    std::int32_t duration = 0;
    // The throw is caught here so a refused duration logs its reason and fails the check below,
    // instead of escaping from the constructor.
    const auto readDuration = [&duration](const nlohmann::json& value) {
        try {
            lw::bind::convert(value, duration);
            return true;
        } catch (const std::exception& e) {
            LOG_ERROR("office page duration refused: {}", logExcerpt(e.what()));
            return false;
        }
    };
    // Only the first page's duration is read, and it is then used as the length of every page.
    if (!meta.is_object() || list == meta.end() || !list->is_structured() || list->empty() ||
        !list->front().is_object() || !list->front().contains("duration") ||
        !list->front()["duration"].is_number() || !readDuration(list->front()["duration"])) {
        LOG_ERROR("office metadata of widget {} has no page list with a page duration",
                  m_widget->id);
    } else {
        // Example: three pages of 5000 ms give count 3 and duration 5000. Going to the first page
        // then sets the end 15000 ms ahead.
        m_pictureCount = static_cast<int>(list->size());
        m_pictureDuration = duration;
    }
    LOG_DEBUG("office picturelist size = {},duration = {}", m_pictureCount, m_pictureDuration);
}

// The window is set before the region hears of the play, so the region sees this play's end time.
// A node without a widget reports type -1.
void VBaseMedia::slotBaseMediaPrepared(QString name) {
    LOG_DEBUG("VBaseMedia slotBaseMediaPrepared from QML:{}", name.toStdString());
    m_stateType = kStatePrepared;
    modifyMediaTime();
    if (IDispatchCallback* callback = parentCallback()) {
        callback->viewPrepared(m_item, this, m_widget == nullptr ? -1 : m_widget->type);
    }
}

// The window starts now and lasts the widget's duration. A negative duration gives an empty
// window, which the next checkOutTime ends at once. Example: now 100000 and duration 10000 give
// [100000,110000).
void VBaseMedia::modifyMediaTime() {
    if (m_widget == nullptr) {
        return;
    }
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    m_widget->mStartTimeMillis = now;
    m_widget->mEndTimeMillis = m_widget->duration < 0 ? now : now + m_widget->duration;
    // The page is the parent's parent (region, then page). A missing link, or page data that is
    // not a lw::Scene, skips the cut to the page end.
    const VObject* page = m_parent == nullptr ? nullptr : m_parent->parentNode();
    const auto* pageOp = dynamic_cast<const DispatchOp*>(page);
    const auto* scene = pageOp == nullptr ? nullptr : dynamic_cast<lw::Scene*>(pageOp->data());
    // The end is checked in whole seconds against the scene's constraints; a rejected end is
    // replaced by the page's end time.
    if (scene != nullptr && !AvalidHelper::getInstance().isAvalid(
                                scene->constraints, m_widget->mEndTimeMillis / 1000)) {
        LOG_INFO("widget {} end time {} > page end time {})", m_widget->id,
                 m_widget->mEndTimeMillis, scene->pageEndTime);
        m_widget->mEndTimeMillis = scene->pageEndTime;
    }
    LOG_DEBUG("widget {} time: [{},{})", m_widget->id, m_widget->mStartTimeMillis,
              m_widget->mEndTimeMillis);
}

// The empty item and null child are ignored by viewStart.
void VBaseMedia::slotBaseMediaStart(QString name) {
    LOG_DEBUG("VBaseMedia slotBaseMediaStart from QML:{}", name.toStdString());
    m_stateType = kStateStarted;
    viewStart(SceneItemRef(), nullptr);
}

// Without sync delays the start is immediate. Otherwise the timer is armed, and the flag tells
// slotBaseMediaVisible that a timer is already running.
void VBaseMedia::viewStart(const SceneItemRef&, DispatchOp*) {
    if (!syncDelays()) {
        doStart();
        return;
    }
    m_bSyncTimerStarted = true;
    initTimer(&VBaseMedia::startAfterSyncWait);
}

// Total delay is the timer period plus a sleep that blocks this thread. Example: a start signal at
// the region start 10000 fires at 12300 after 2300 ms, sleeps 700, and starts at 13000, the start
// plus 3000.
void VBaseMedia::startAfterSyncWait() {
    sleepMS(boundedSyncWait(m_startTime));
    doStart();
}

void VBaseMedia::slotBaseMediaVisible(QString name) {
    LOG_DEBUG("VBaseMedia slotBaseMediaVisible from QML:{}", name.toStdString());
    // Only the first sync-delayed call arms a timer for the show. Once either path has armed it,
    // later visible signals show at once.
    if (syncDelays() && !m_bSyncTimerStarted) {
        m_bSyncTimerStarted = true;
        initTimer(&VBaseMedia::showAfterSyncWait);
        return;
    }
    setVisible(true);
    notifyParentSetvisible();
}

void VBaseMedia::showAfterSyncWait() {
    // Bounded like the start: a region start time in the future (after a clock correction)
    // would otherwise hold the whole schedule thread for as long.
    sleepMS(boundedSyncWait(m_startTime));
    // raiseZ is emitted only on this delayed path, before the item becomes visible.
    emit raiseZ();
    setVisible(true);
    notifyParentSetvisible();
}

void VBaseMedia::initTimer(void (VBaseMedia::*afterWait)()) {
    const int period = m_widget != nullptr && m_widget->type == mediakind::kPicture
                           ? pictureSyncPeriodMs()
                           : kOtherSyncPeriodMs;
    LOG_INFO("sync play, widget id:{}, will sleep {} ms", getId(), period);
    // The single-shot timer is made once and reused; its lambda calls whichever member
    // m_afterSyncWait names when it fires.
    if (m_syncTimer == nullptr) {
        m_syncTimer = new QTimer(this);
        m_syncTimer->setTimerType(Qt::PreciseTimer);
        m_syncTimer->setSingleShot(true);
        connect(m_syncTimer, &QTimer::timeout, this, [this] { (this->*m_afterSyncWait)(); });
    }
    // Re-arming before expiry replaces the pending action and restarts the full period.
    m_afterSyncWait = afterWait;
    m_syncTimer->start(period);
}

// Shows the item, tells the parent once, then has the application post itself a kStartMapping
// event. Without an application instance no event is posted.
void VBaseMedia::doStart() {
    LOG_DEBUG("VBaseMedia view start");
    setVisible(true);
    notifyStartOnce();
    if (QCoreApplication* application = QCoreApplication::instance()) {
        // The event is made and posted on the application's thread, which takes it: nothing
        // of it is shared with this thread.
        postWork(application, [application] {
            auto* event = new VEvent();
            event->setValue(VEvent::kStartMapping);
            QCoreApplication::postEvent(application, event, Qt::NormalEventPriority);
        });
    }
}

// Keeps the parent's viewStart to one call per node, whether it comes from doStart or from
// checkOutTime. restart does not reset the flag.
void VBaseMedia::notifyStartOnce() {
    IDispatchCallback* callback = parentCallback();
    if (callback != nullptr && !m_bStartNotified) {
        m_bStartNotified = true;
        callback->viewStart(m_item, this);
    }
}

void VBaseMedia::notifyParentSetvisible() {
    if (IDispatchCallback* callback = parentCallback()) {
        callback->notifyParentSetvisible();
    }
}

// While paused, each call pushes both ends later by the time since the last mark, then moves the
// mark to now. Example: paused at 50000, a call at 50400 moves the window 400 ms later.
void VBaseMedia::slidePausedWindow(std::int64_t now) {
    if (m_bPause && m_widget != nullptr) {
        const std::int64_t paused = now - m_pauseStartTime;
        m_widget->mStartTimeMillis += paused;
        m_widget->mEndTimeMillis += paused;
        m_pauseStartTime = now;
    }
}

void VBaseMedia::checkOutTime() {
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    // Sliding comes first, so a paused play keeps its remaining time and is not ended by the
    // clock.
    slidePausedWindow(now);
    if (m_stateType == kStateBuilt || m_stateType == kStateCompleted || m_widget == nullptr) {
        return;
    }
    // forceComplete skips the time test, so the end happens at this call whatever the window says.
    if (!m_bForceComplete && now < m_widget->mEndTimeMillis) {
        return;
    }
    LOG_INFO(
        "widget id: {} has played complete, widget time: [{},{}), but actual end time is:{}, "
        "play more :{} ms",
        m_widget->id, m_widget->mStartTimeMillis, m_widget->mEndTimeMillis, now,
        now - m_widget->mEndTimeMillis);
    LOG_INFO("widget stateType:{}", m_stateType);
    if (m_stateType == kStatePrepared) {
        LOG_ERROR("the widget id: {}, cost too much time from prepared to start.", m_widget->id);
    }
    // A play that ends without having started still gives the parent its start before complete().
    notifyStartOnce();
    complete();
}

void VBaseMedia::viewCompleted(const SceneItemRef& childItem, DispatchOp* child) {
    // Plays of a task in the preview are not logged, nor those of a node already taken out of
    // the tree.
    if (m_lineage.underTask && !m_lineage.previewTask && !inReleasedSubtree()) {
        PlayLog::getInstance().writeLog(m_widget,
                                        PlayLog::programIdentity(m_lineage.urgentSpotTask));
    }
    // Set before the parent callback, so slotBaseMediaError ignores any error from here on.
    m_stateType = kStateCompleted;
    if (IDispatchCallback* callback = parentCallback()) {
        callback->viewCompleted(childItem, child);
    }
}

void VBaseMedia::slotBaseMediaError(QString name) {
    LOG_ERROR("VBaseMedia slotBaseMediaError from QML:{}", name.toStdString());
    // Under sync play errors are only logged and never end or start the play.
    if (GlobalPlayerCfg::instance().isSyncPlay()) {
        LOG_INFO("VBaseMedia slotBaseMediaError sync return");
        return;
    }
    // A play already ended is not ended twice: the region would count one play as two.
    if (m_stateType == kStateCompleted) {
        LOG_WARN("VBaseMedia slotBaseMediaError after the play ended, ignored");
        return;
    }
    // A play that had not started is started first, so the parent gets its start before the end;
    // sync play has already returned above, so viewStart starts at once.
    if (m_stateType != kStateRestarted) {
        viewStart(m_item, this);
    }
    complete();
}

void VBaseMedia::slotNetChange(bool status) {
    LOG_INFO("slotNetChange:{}", status);
    m_item.networkChange(status);
}

// Warnings from the item are accepted and dropped.
void VBaseMedia::slotBaseMediaWaringReport(QString) {}

void VBaseMedia::pause() {
    LOG_DEBUG("VBaseMedia::pause()");
    m_bPause = true;
    // This mark is what slidePausedWindow measures the paused time from.
    m_pauseStartTime = LumoTime::getCurrentMilliseconds();
    m_item.pause();
}

void VBaseMedia::resume() {
    LOG_DEBUG("VBaseMedia::resume()");
    // Clearing the flag stops the sliding; time between the last checkOutTime and this call is not
    // added to the window.
    m_bPause = false;
    m_pauseStartTime = -1;
    m_item.resume();
}

// Clears a pending forced end, sets a fresh window from now and replays the item; the parent's
// start notice is not sent again.
void VBaseMedia::restart() {
    LOG_DEBUG("VBaseMedia restart");
    m_bForceComplete = false;
    m_stateType = kStateRestarted;
    modifyMediaTime();
    m_item.restart();
}

void VBaseMedia::controlPageSwitch(int type) {
    LOG_DEBUG("VBaseMedia::controlPageSwitch");
    // Only a picture group moves its window and forwards the command; every other kind ignores
    // page commands.
    if (m_widget == nullptr || m_widget->type != kPictureGroup) {
        return;
    }
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    const auto pauseHere = [this, now] {
        m_bPause = true;
        m_pauseStartTime = now;
    };
    std::int64_t& end = m_widget->mEndTimeMillis;
    const auto logStep = [this](const char* step) {
        LOG_INFO(
            "VBaseMedia::controlPageSwitch, {} , duration is {}, mStartTimeMillis is :{} "
            ",mEndTimeMillis is {}",
            step, m_widget->duration, m_widget->mStartTimeMillis, m_widget->mEndTimeMillis);
    };
    switch (type) {
        // A page back adds one page's duration to the end, and so does going to the last page. A
        // page forward takes one off. Each of these pauses, so checkOutTime slides the window
        // until kPageResume.
        case kPageLast:
            pauseHere();
            end += m_pictureDuration;
            logStep("last page");
            break;
        case kPageNext:
            pauseHere();
            end -= m_pictureDuration;
            logStep("next page");
            break;
        case kPageFirst:
            pauseHere();
            // Cast before multiplying so the product is 64-bit. Example: 3 pages of 5000 ms at now
            // 200000 give end 215000, and one kPageNext then gives 210000.
            end = now + static_cast<std::int64_t>(m_pictureCount) * m_pictureDuration;
            logStep("first page");
            break;
        case kPageEnd:
            pauseHere();
            end += m_pictureDuration;
            LOG_INFO(
                "VBaseMedia::controlPageSwitch, end page , duration is {},  mStartTimeMillis is "
                ":{} ,mEndTimeMillis is {}",
                m_widget->duration, m_widget->mStartTimeMillis, m_widget->mEndTimeMillis);
            break;
        case kPageResume:
            m_bPause = false;
            m_pauseStartTime = -1;
            logStep("resume");
            break;
        // An unknown command only logs; it is still passed on to the item below.
        default:
            LOG_ERROR("VBaseMedia::controlPageSwitch,this is a invalid value!");
            break;
    }
    m_item.controlPageSwitch(type);
}

void VBaseMedia::setVideoProgress(float progress, std::int32_t time) {
    if (!isVideo()) {
        return;
    }
    LOG_INFO("VBaseMedia::setVideoProgress");
    LOG_INFO("VBaseMedia::setVideoProgress End Time{}, start Time{} :", m_widget->mEndTimeMillis,
             m_widget->mStartTimeMillis);
    LOG_INFO("VBaseMedia::setVideoProgress fProgress{} time{}:", progress, time);
    // time 0 means a seek by percent of the duration: duration 60000 at 25 gives 15000.
    if (time == 0) {
        time = static_cast<std::int32_t>(m_widget->duration * progress / 100.0);
    }
    LOG_INFO("VBaseMedia::setVideoProgress time: {}", time);
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    // The window is rebuilt so the play has already run `time` ms and ends after the rest.
    // Example: now 100000, duration 60000 and time 15000 give [85000,145000).
    m_widget->mEndTimeMillis = now + (m_widget->duration - time);
    m_widget->mStartTimeMillis = now - time;
    LOG_INFO("VBaseMedia::setVideoProgress End Time: {}, start Time: {}", m_widget->mEndTimeMillis,
             m_widget->mStartTimeMillis);
    m_item.setVideoProgress(progress, static_cast<qint64>(time));
}

int VBaseMedia::getVideoPosition() {
    if (!isVideo()) {
        return 0;
    }
    int position = 0;
    // position stays 0 unless the item is reached and the lambda runs.
    m_item.call([&position](QObject* item) { position = askVideoPosition(item); });
    return position;
}

void VBaseMedia::setVolume(float volume) {
    // Only a video takes a volume; other kinds ignore it.
    if (!isVideo()) {
        return;
    }
    LOG_INFO("VBaseMedia::setVolume: {}", volume);
    m_item.setVolume(volume);
}

void VBaseMedia::forceComplete() {
    // Only marks the node; the end comes at the next checkOutTime. A node without a widget is
    // never marked.
    if (m_widget != nullptr) {
        m_bForceComplete = true;
    }
}

void VBaseMedia::pauseMoveEffect() {
    // Only logs here.
    LOG_DEBUG("vBaseMedia::pauseMoveEffect");
}
