/*
 * Drives one page of a play list. On construction it prunes empty regions, takes the scene's start
 * time (or now), sets the RK video frame cache, and asks its item for one view per region from
 * that region's JSON. createChild gathers the region items reported back and builds every region
 * node in one pass once all have arrived. The regions' start, prepared, completed and not-valid
 * reports move the page from built to started to completed and produce its own reports to the
 * parent. checkOutTime ends the page by the clock under DURATION or synchronised play, or when a
 * content-played page has stalled.
 */
#include "tree/vpage.h"

#include <algorithm>
#include <set>

#include <QTimer>

#include <nlohmann/json.hpp>

#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "media/vbasemedia.h"
#include "node/nodelinks.h"
#include "playerbase/device/jnihelper.h"
#include "playlog/playlog.h"
#include "solution/lwdatahelper.h"
#include "solution/videopreload.h"
#include "tree/vwidgetcontainer.h"

namespace {

constexpr int kEmptyPageDelayMs = 50;

}  // namespace

VPage::VPage(const SceneItemRef& item, lw::Scene* scene, VObject* parent)
    : QmlBaseView(item), DispatchOp(parent, scene) {
    // The flag is set before any region is built, so it is in place for the regions made below.
    m_lineage.timesCompletePage = isTimesComplete();
    if (scene != nullptr) {
        removeEmptyContainers(&scene->page.widgetContainers);
        m_startTime = scene->pageStartTime;
    }
    LOG_DEBUG("VPage construct:{}", m_startTime);
    // A pageStartTime of 0 means the scene carries no start, so the page counts from its
    // construction.
    if (scene == nullptr || scene->pageStartTime == 0) {
        m_startTime = LumoTime::getCurrentMilliseconds();
    }
    const std::string machineType = GlobalPlayerCfg::instance().getMachineType();
    // Only on rk3328 and rk356x machines does the frame count from calVideoFrameCache go to the
    // platform.
    if (scene != nullptr && (machineType == "rk3328" || machineType == "rk356x")) {
        int frames = -1;
        calVideoFrameCache(scene, &frames);
        JniHelper::setRkVideoFrameBufferSize(frames);
        LOG_INFO("set video frame cache:{}", frames);
    }
    connect(PlayInfo::getInstance(), &PlayInfo::volumeChanged, this, &VPage::slotVolumeChanged,
            Qt::AutoConnection);
    createContainers();
}

VPage::~VPage() {
    LOG_DEBUG("VPage destruct.");
}

lw::Scene* VPage::scene() const {
    return static_cast<lw::Scene*>(m_data);
}

IDispatchCallback* VPage::parentCallback() const {
    return dynamic_cast<IDispatchCallback*>(m_parent);
}

int VPage::validContainerCount() const {
    const lw::Scene* s = scene();
    const int total = s == nullptr ? 0 : static_cast<int>(s->page.widgetContainers.size());
    // This is the regions still in play: all of the scene's regions minus those dropped as not
    // valid. It is compared against the number of built region nodes.
    return total - m_invalidCount;
}

void VPage::createContainers() {
    lw::Scene* s = scene();
    if (s == nullptr) {
        return;
    }
    auto& containers = s->page.widgetContainers;
    m_containerCount = static_cast<int>(containers.size());
    // Region ids key both m_containerCompleted and the lookup in createChild. One duplicate
    // renumbers every region in list order: ids 3, 5, 3 become 0, 1, 2.
    if (containers.size() > 1) {
        std::set<int> seen;
        for (const auto& container : containers) {
            if (!seen.insert(container.id).second) {
                LOG_ERROR("The container has sameid, reset");
                int next = 0;
                for (auto& renumbered : containers) {
                    renumbered.id = next++;
                }
                break;
            }
        }
    }
    // An empty page still reports a start and a completion, so its parent moves on. Both run after
    // 50 ms and are dropped if the page is destroyed first.
    if (containers.empty()) {
        LOG_ERROR("page is empty, skip!");
        QTimer::singleShot(kEmptyPageDelayMs, this, [this] {
            notifyParentStart();
            notifyParentCompleted();
        });
        return;
    }
    for (const auto& container : containers) {
        // Every region starts out not completed; a region whose JSON fails to serialise gets no
        // view.
        m_containerCompleted[container.id] = false;
        std::string text;
        try {
            nlohmann::json j;
            lw::to_json(j, container);
            text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        } catch (const std::exception& e) {
            LOG_ERROR("parse lw::ScheduleWidgetContainer error: {}", e.what());
            continue;
        }
        createView(text);
    }
}

bool VPage::isAllChildViewCreated() {
    ++m_createdViewCount;
    // The count goes up on every call and answers true only on the call that makes it equal the
    // region count.
    return m_createdViewCount == m_containerCount;
}

DispatchOp* VPage::createChild(const SceneItemRef& childItem, int id) {
    LOG_DEBUG("VPage createChild with id:{}", id);
    lw::Scene* s = scene();
    lw::ScheduleWidgetContainer* found = nullptr;
    if (s != nullptr) {
        for (auto& container : s->page.widgetContainers) {
            if (container.id == id) {
                found = &container;
                break;
            }
        }
    }
    if (found == nullptr) {
        LOG_ERROR("can't be here, objectname in qml may be not set!");
        return nullptr;
    }
    // The same item reported twice is one region item.
    const bool known = std::any_of(
        m_pendingContainerItems.begin(), m_pendingContainerItems.end(),
        [&childItem](const auto& entry) { return entry.first.address() == childItem.address(); });
    if (!known) {
        m_pendingContainerItems.emplace_back(childItem, found);
    }
    // The item is told how many regions the page has.
    childItem.setPageMediaCounts(m_containerCount);
    DispatchOp* built = nullptr;
    // No node is built until every region has reported a distinct item. With three regions, the
    // first two calls return null; the third builds all three nodes and returns the last one
    // built.
    if (static_cast<int>(m_pendingContainerItems.size()) == m_containerCount) {
        const bool sync = GlobalPlayerCfg::instance().isSyncPlay();
        const auto pending = std::move(m_pendingContainerItems);
        // The vector is cleared after the move, so the next round starts from a known empty list.
        m_pendingContainerItems.clear();
        for (const auto& [item, container] : pending) {
            auto* node = new VWidgetContainer(item, container, this);
            // Raising the page's z-order on a region's request happens only in synchronised play.
            if (sync) {
                connect(node, &QmlBaseView::raiseZ, this, &VPage::slotRaiseZ, Qt::AutoConnection);
            }
            built = node;
        }
    }
    LOG_DEBUG("all container qml created finish");
    return built;
}

void VPage::notifyParentStart() {
    IDispatchCallback* callback = parentCallback();
    // The start is reported at most once per page; nothing here resets the flag.
    if (callback != nullptr && !m_startNotified) {
        m_startNotified = true;
        callback->viewStart(m_item, this);
    }
}

void VPage::notifyParentCompleted() {
    if (IDispatchCallback* callback = parentCallback()) {
        callback->viewCompleted(m_item, this);
    }
}

void VPage::setPageStarted() {
    m_stateType = kStateStarted;
    setVisible(true);
    notifyParentStart();
}

void VPage::setContainerCompleted(int id, bool done) {
    m_containerCompleted[id] = done;
}

void VPage::viewStart(const SceneItemRef&, DispatchOp* child) {
    LOG_DEBUG("{} id: {} view start.", "widgetContainer", child->getId());
    ++m_startedCount;
    const std::vector<VObject*> children = m_children;
    // A copy of the children is scanned; any region still in the built state holds the page back.
    for (VObject* node : children) {
        const auto* op = dynamic_cast<DispatchOp*>(node);
        if (op != nullptr && op->stateType() == kStateBuilt) {
            return;
        }
    }
    // The page starts only when every region still in play has a node.
    if (validContainerCount() == static_cast<int>(m_children.size())) {
        setPageStarted();
    } else {
        LOG_WARN(
            "maybe too many container to create, some contaner has not created yet, need "
            "to wait.             widgetContainers size:{}, VPage children size: {}",
            validContainerCount() + m_invalidCount, m_children.size());
    }
}

void VPage::viewPrepared(const SceneItemRef&, DispatchOp* child, int mediaType) {
    // Only HTML, H5 plugin, stream video and stream media regions make the page visible and report
    // its start as soon as they are prepared.
    if (mediaType != mediakind::kHtml && mediaType != mediakind::kPluginH5 &&
        mediaType != mediakind::kStreamVideo && mediaType != mediakind::kStreamMedia) {
        return;
    }
    LOG_INFO("{} id: {} view prepared. type is:{}, so set page.qml visuable", "widgetContainer",
             child->getId(), mediaType);
    setVisible(true);
    notifyParentStart();
}

void VPage::notifyParentSetvisible() {
    if (validContainerCount() == static_cast<int>(m_children.size())) {
        setVisible(true);
    } else {
        LOG_WARN(
            "maybe too many container to create, some contaner has not created yet, need "
            "to wait.             widgetContainers size:{}, VPage children size: {}",
            validContainerCount() + m_invalidCount, m_children.size());
    }
}

void VPage::notifyParentNotValid(const SceneItemRef& childItem, DispatchOp* child) {
    LOG_DEBUG("delete contianer");
    ++m_invalidCount;
    // A dropped region counts as completed, so it never holds back the page's completion.
    setContainerCompleted(child->getId(), true);
    releaseNode(this, child, childItem);
    const lw::Scene* s = scene();
    const int total = s == nullptr ? 0 : static_cast<int>(s->page.widgetContainers.size());
    // With three regions, two started and one dropped, 2+1 reaches 3 and the page starts. A page
    // whose regions were all dropped never starts this way, since the started count is 0.
    if (m_startedCount + m_invalidCount == total && m_startedCount != 0) {
        setPageStarted();
        return;
    }
    // Once no region node is left, the page itself is reported as not valid.
    if (m_children.empty()) {
        if (IDispatchCallback* callback = parentCallback()) {
            callback->notifyParentNotValid(m_item, this);
        }
    }
}

void VPage::viewCompleted(const SceneItemRef&, DispatchOp* child) {
    LOG_DEBUG("{} id: {} play completed.", "widgetContainer", child->getId());
    setContainerCompleted(child->getId(), true);
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    const lw::Scene* s = scene();
    const std::int64_t pageEnd = s == nullptr ? 0 : s->pageEndTime;
    for (const auto& [id, done] : m_containerCompleted) {
        if (!done) {
            // The reporting region plays again while any other region is unfinished and more than
            // 200 ms remain. With pageEnd 10000 and now 9900, 10100 is not below 10000, so it is
            // not restarted.
            if (now + 200 < pageEnd) {
                child->restart();
            } else {
                LOG_DEBUG(
                    "container {} play completed, page not completed, but page end time is "
                    "up, so not restart container.",
                    child->getId());
            }
            return;
        }
    }
    const bool sync = GlobalPlayerCfg::instance().isSyncPlay();
    // Under DURATION in asynchronous play, all regions done before the end time only restarts the
    // reporting region; the page ends later by the clock.
    if (s != nullptr && s->rules == playrule::kDuration && now < pageEnd && !sync) {
        LOG_DEBUG("page end time not reach, not notify parent complete");
        child->restart();
        return;
    }
    resetContainersData();
    // In synchronised play completion comes only from checkOutTime; here it is reported once,
    // guarded by the state.
    if (!sync && m_stateType != kStateCompleted) {
        m_stateType = kStateCompleted;
        setChildState(kStateCompleted);
        notifyParentCompleted();
    }
}

void VPage::checkOutTime() {
    const lw::Scene* s = scene();
    if (s == nullptr) {
        return;
    }
    const std::int64_t current = LumoTime::getCurrentMilliseconds();
    const bool sync = GlobalPlayerCfg::instance().isSyncPlay();
    // Pages end by the clock under DURATION and in all synchronised play.
    const bool byTime = s->rules == playrule::kDuration || sync;
    // A page played by content whose regions never started would hold its page list for good.
    const bool stalled = !byTime && m_stateType == kStateBuilt &&
                         current >= std::max(s->pageEndTime, m_startTime + kStalledPageMs);
    // The base check runs while the page is completed, before its end time, or when it plays by
    // content and has not stalled.
    if (m_stateType == kStateCompleted || current < s->pageEndTime || (!byTime && !stalled)) {
        DispatchOp::checkOutTime();
        return;
    }
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    LOG_DEBUG("sync play, notify pagelist, now:{}, page endTime:{}", LumoTime::formatTime(now),
              LumoTime::formatTime(s->pageEndTime));
    // A paused page stays past its end time until it is resumed.
    if (m_isPause) {
        LOG_DEBUG("sync is pause");
        return;
    }
    if (now - s->pageEndTime > 1000) {
        LOG_WARN("there page play 1 seconds later:{}", now - s->pageEndTime);
    }
    // An end time off a whole second (more than 16 ms past it) waits for the next second. With
    // pageEnd 12500, the page stays at 12600 and switches at 13000; with pageEnd 12010 it switches
    // at once.
    if (s->pageEndTime % 1000 > 16 && now / 1000 == s->pageEndTime / 1000) {
        LOG_INFO("not switch page cause except switch page in next second");
        return;
    }
    const bool spot = m_lineage.urgentSpotTask;
    const std::vector<VObject*> children = m_children;
    for (VObject* node : children) {
        auto* container = dynamic_cast<VWidgetContainer*>(node);
        if (container == nullptr) {
            continue;
        }
        // emplace adds a false entry for an unknown region id. Each unfinished region logs its
        // current medium, since the page end cuts that medium short.
        const auto inserted = m_containerCompleted.emplace(container->getId(), false);
        if (inserted.first->second) {
            continue;
        }
        if (VBaseMedia* media = container->getCurrentWidget()) {
            PlayLog::getInstance().writeLog(media->widget(), PlayLog::programIdentity(spot));
        }
    }
    // A page that never started reports its start first, so the parent always sees a start before
    // the completion.
    if (m_stateType == kStateBuilt) {
        LOG_WARN("sync play switch page, but the page not start yet");
        setVisible(true);
        notifyParentStart();
    }
    m_stateType = kStateCompleted;
    setChildState(kStateCompleted);
    resetContainersData();
    notifyParentCompleted();
}

std::string VPage::getPagePlayTime() {
    const PageFact fact = facts();
    int position = -1;
    // The position comes from the last child that answers a nonzero value, and is used only when
    // the page has at most one video.
    if (fact.videoCount > 0) {
        for (VObject* node : m_children) {
            const int answer = node->getVideoPosition();
            if (answer != 0) {
                position = answer;
            }
        }
    }
    return pagePlayTimeText(fact.pageTotal, fact.videoCount <= 1 ? position : -1);
}

PageFact VPage::facts() const {
    PageFact fact;
    if (const lw::Scene* s = scene()) {
        for (const auto& container : s->page.widgetContainers) {
            for (const auto& widget : container.contents.widgets) {
                if (widget.type == mediakind::kVideo) {
                    ++fact.videoCount;
                    // videoCount counts video widgets over all regions, and pageTotal is the
                    // longest of their durations.
                    fact.pageTotal = std::max(fact.pageTotal, widget.duration);
                }
            }
        }
    }
    for (VObject* node : m_children) {
        if (const auto* container = dynamic_cast<VWidgetContainer*>(node)) {
            fact.regionVideoItems.push_back(container->videoItems());
        }
    }
    return fact;
}

void VPage::pause() {
    LOG_DEBUG("VPage::pause()");
    m_isPause = true;
    m_item.pause();
    runClassMethod(&DispatchOp::pause);
}

void VPage::resume() {
    LOG_DEBUG("VPage::resume()");
    m_isPause = false;
    m_item.resume();
    runClassMethod(&DispatchOp::resume);
}

void VPage::restart() {
    LOG_DEBUG("VPage restart");
    m_stateType = kStateRestarted;
    m_item.restart();
    // Every region is marked unfinished again, so completion is judged afresh.
    for (auto& entry : m_containerCompleted) {
        entry.second = false;
    }
    DispatchOp::restart();
}

bool VPage::isTimesComplete() const {
    const lw::Scene* s = dynamic_cast<const lw::Scene*>(m_data);
    return s != nullptr && s->rules == playrule::kTimesComplete;
}

void VPage::resetContainersData() {
    const bool timesComplete = isTimesComplete();
    // A copy of the children is iterated, so changes to the list during the calls leave the loop
    // intact.
    const std::vector<VObject*> children = m_children;
    for (VObject* node : children) {
        if (auto* container = dynamic_cast<VWidgetContainer*>(node)) {
            container->resetData(timesComplete);
        }
    }
}

void VPage::forceComplete() {
    lw::Scene* s = scene();
    if (s != nullptr && s->rules == playrule::kDuration) {
        // Setting the end one second back also skips the whole-second wait in checkOutTime. With
        // now at 12500 the end becomes 11500, and 12 differs from 11, so the page ends on the next
        // check.
        s->pageEndTime = LumoTime::getCurrentMilliseconds() - 1000;
    }
    const std::vector<VObject*> children = m_children;
    for (VObject* node : children) {
        if (auto* container = dynamic_cast<VWidgetContainer*>(node)) {
            container->forceComplete();
        }
    }
}

void VPage::delFinishedVideoResource() {
    const std::vector<VObject*> children = m_children;
    for (VObject* node : children) {
        if (auto* container = dynamic_cast<VWidgetContainer*>(node)) {
            container->delFinishedVideoResource();
        }
    }
}

void VPage::slotRaiseZ() {
    LOG_DEBUG("VPage::slotRaiseZ");
    m_item.raiseZ();
}

void VPage::slotVolumeChanged(float volume) {
    // Each volume change from PlayInfo is passed straight to the page's item.
    m_item.setVolume(volume);
}
