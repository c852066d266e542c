/*
 * Drives one page region. It picks the next widget and serialises it to JSON for the region's item
 * to build. createChild wraps the new widget item in a media node, and viewStart releases the
 * widget shown before so the new one takes the screen. Ends of play come back through
 * viewCompleted, which either switches to another widget or resets the counters and reports
 * completion to the page. Both selection modes share the two indexes and the repeat counts saved
 * in m_id2RepeatCount, and resetData restores them for the next cycle. A region with no playable
 * widget at construction reports itself not valid through a queued signal, so the page hears of it
 * only after the constructor has returned.
 */
#include "tree/vwidgetcontainer.h"

#include <QVariant>

#include <nlohmann/json.hpp>

#include <common/commonutils.h>
#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "base/shareddefine.h"
#include "media/medianodefactory.h"
#include "media/vbasemedia.h"
#include "node/nodelinks.h"
#include "node/scenecontract.h"
#include "playerbase/validity/avalidhelper.h"
#include "solution/lwdatahelper.h"
#include "solution/videopreload.h"

namespace {

// Time that delVideoResource blocks the calling thread after a 4K video item is marked for
// deletion.
constexpr int k4KReleaseWaitMs = 800;

// Truncates a pointer to its low 32 bits, used only for the hex addresses in log lines; on 64-bit
// builds two nodes may print alike.
std::uint32_t low32(const void* pointer) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// The hook before a video item is replaced: logs which item goes.
void deleteVideoResource(lw::Widget* widget, const SceneItemRef& item) {
    if (widget != nullptr && isVideoWidget(widget)) {
        // The item's name is read on the item's thread.
        item.post([](QObject* video) {
            LOG_DEBUG("delete video qml id {} ,invoke deletePlayer",
                      video->objectName().toStdString());
        });
    }
}

}  // namespace

VWidgetContainer::VWidgetContainer(const SceneItemRef& item, lw::ScheduleWidgetContainer* data,
                                   VObject* parent)
    : QmlBaseView(item), DispatchOp(parent, data) {
    LOG_DEBUG("VWidgetContainer construct");
    // Queued, so the not-valid signal emitted by switchNextWidget(-1) below runs its slot from the
    // event loop, after construction is over.
    connect(this, &VWidgetContainer::sigContainerNotValid, this,
            &VWidgetContainer::slotContainerNotValid, Qt::QueuedConnection);
    // A region takes its page's start time; with a parent that is not a DispatchOp, m_startTime
    // keeps its default.
    if (const auto* page = dynamic_cast<DispatchOp*>(parent)) {
        m_startTime = page->startTime();
    }
    // A null data pointer falls back to repeat-count mode, where every lookup then finds nothing.
    m_isMediaList = data != nullptr && data->pickCount > 1;
    connect(PlayInfo::getInstance(), &PlayInfo::volumeChanged, this,
            &VWidgetContainer::slotVolumeChanged, Qt::AutoConnection);
    // Requests the first widget at once. -1 means nothing played before, and it is the only value
    // for which finding nothing marks the region not valid.
    switchNextWidget(-1);
}

VWidgetContainer::~VWidgetContainer() {
    LOG_DEBUG("VWidgetContainer destruct.");
}

lw::ScheduleWidgetContainer* VWidgetContainer::container() const {
    return static_cast<lw::ScheduleWidgetContainer*>(m_data);
}

IDispatchCallback* VWidgetContainer::parentCallback() const {
    return dynamic_cast<IDispatchCallback*>(m_parent);
}

std::vector<VBaseMedia*> VWidgetContainer::mediaNodes() const {
    std::vector<VBaseMedia*> nodes;
    for (VObject* child : m_children) {
        if (auto* media = dynamic_cast<VBaseMedia*>(child)) {
            nodes.push_back(media);
        }
    }
    return nodes;
}

// Picks the next widget in the current mode and requests its item; it returns null when nothing is
// left. Example in repeat-count mode, A(repeat 2), B(repeat 1). A plays and the index moves to 1.
// After A ends, A drops to 1 and B plays, and the index returns to 0. After B ends, B is at 0 and
// A plays again. After that, both counts are 0, so the result is null.
lw::Widget* VWidgetContainer::switchNextWidget(int lastWidgetId) {
    lw::Widget* widget = nullptr;
    if (m_isMediaList) {
        widget = findMedialistWidget();
        if (widget != nullptr) {
            playNextWidget(widget, lastWidgetId);
            return widget;
        }
    } else {
        widget = findNextValidWidget();
        if (widget != nullptr) {
            LOG_DEBUG("find next widget, id:{}, name:{}, repeatCount:{}", widget->id, widget->name,
                      widget->repeatCount);
            const int id = widget->id;
            playNextWidget(widget, lastWidgetId);
            // restart() passes this id as the last widget, so if the same widget is picked first
            // again, its node restarts in place.
            m_curWidgetId = id;
            // Moving past the chosen widget makes the next search start at its neighbour, so
            // widgets take turns instead of one playing until its count runs out.
            moveToNextWidgetIndex();
            return widget;
        }
    }
    // Only the first pick reports not valid; an empty pick later is the normal end of play, which
    // viewCompleted handles.
    if (lastWidgetId == -1) {
        emit sigContainerNotValid();
    }
    LOG_INFO("not find valid widget in container id: {}, the container play completed", getId());
    return nullptr;
}

// Consumes orderIDArray entries from m_orderIndex, including skipped ones, and returns the first
// in range whose constraints hold now. Example: with order {3, 1} and two widgets, 3 is skipped
// and 1 gives widgets[0]. m_orderIndex ends at 2, so further calls return null until resetData.
lw::Widget* VWidgetContainer::findMedialistWidget() {
    lw::ScheduleWidgetContainer* data = container();
    if (data == nullptr) {
        return nullptr;
    }
    auto& widgets = data->contents.widgets;
    const auto& order = data->orderIDArray;
    while (m_orderIndex < static_cast<int>(order.size())) {
        const int entry = order[static_cast<std::size_t>(m_orderIndex)];
        ++m_orderIndex;
        // Entries are 1-based positions, so 0, negatives and positions past the end are ignored.
        if (entry < 1 || entry > static_cast<int>(widgets.size())) {
            continue;
        }
        lw::Widget& widget = widgets[static_cast<std::size_t>(entry - 1)];
        if (AvalidHelper::getInstance().isAvalid(widget.constraints)) {
            LOG_DEBUG("the curwidgetindex {}, the widgetindex {}, the widgetid {}",
                      m_orderIndex - 1, entry, widget.id);
            return &widget;
        }
    }
    return nullptr;
}

// Scans at most n widgets round from m_curWidgetIndex and stops on the first with plays left whose
// constraints hold, leaving the index on it. After a full round with no match, the index is back
// where it began.
lw::Widget* VWidgetContainer::findNextValidWidget() {
    lw::ScheduleWidgetContainer* data = container();
    if (data == nullptr) {
        return nullptr;
    }
    auto& widgets = data->contents.widgets;
    const int n = static_cast<int>(widgets.size());
    if (n == 0) {
        return nullptr;
    }
    for (int i = 0; i < n; ++i) {
        m_curWidgetIndex %= n;
        lw::Widget& widget = widgets[static_cast<std::size_t>(m_curWidgetIndex)];
        if (widget.repeatCount > 0 && AvalidHelper::getInstance().isAvalid(widget.constraints)) {
            return &widget;
        }
        m_curWidgetIndex = (m_curWidgetIndex + 1) % n;
    }
    return nullptr;
}

void VWidgetContainer::moveToNextWidgetIndex() {
    const lw::ScheduleWidgetContainer* data = container();
    const int n = data == nullptr ? 0 : static_cast<int>(data->contents.widgets.size());
    if (n > 0) {
        m_curWidgetIndex = (m_curWidgetIndex + 1) % n;
    }
}

// Handles three cases before requesting a new item. If the widget that just ended is picked again,
// it restarts in place. If the picked widget is already on screen, nothing happens. Otherwise the
// previous video may be released first.
void VWidgetContainer::playNextWidget(lw::Widget* widget, int lastWidgetId) {
    // Example: a one-widget region with repeatCount 3 reaches this branch on its second and third
    // plays. The qualified call runs the base restart, not this class's override, which would
    // reset the counts and pick again.
    if (lastWidgetId != -1 && lastWidgetId == widget->id) {
        LOG_DEBUG("restart play widget , id: {}", widget->id);
        DispatchOp::restart();
        return;
    }
    // Requests nothing when the node already holding the screen belongs to this widget.
    if (m_lastWidgetObj != nullptr && m_lastWidgetObj->getId() == widget->id) {
        LOG_INFO(
            "will create widget.qml id:{},but found the qml alread exist. probably have many "
            "containers.",
            widget->id);
        return;
    }
    // In synchronised play this release step is skipped here.
    if (lastWidgetId != -1 && !GlobalPlayerCfg::instance().isSyncPlay()) {
        lw::Widget* previous = findWidgetById(lastWidgetId);
        if (isVideoWidget(previous)) {
            delVideoResource(previous);
            LOG_DEBUG("after del video resource.");
        }
    }
    std::string text;
    // Strict error handling makes invalid UTF-8 in widget text throw. A widget that cannot be
    // serialised is logged, and no item is requested for it.
    try {
        nlohmann::json j;
        lw::to_json(j, *widget);
        text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const std::exception&) {
        LOG_ERROR("parse lw::widget error, please check");
        return;
    }
    LOG_DEBUG("create widget info:{}", text);
    createView(text);
}

// Wraps a newly created widget item in a media node and makes it the current node. In order-list
// mode the node is always the base kind. In repeat-count mode, a node that counts its own plays
// becomes self-driven: a playByCount widget, or a movable item on a page that completes on whole
// plays. Otherwise, unsynchronised video becomes asynchronous video.
DispatchOp* VWidgetContainer::createChild(const SceneItemRef& childItem, int id) {
    LOG_DEBUG("VWidgetContainer createChild with id:{}", id);
    lw::Widget* widget = findWidgetById(id);
    if (widget != nullptr) {
        MediaNodeKind kind = MediaNodeKind::Base;
        if (!m_isMediaList) {
            // emplace keeps the first count stored for an id, taken when the item is first created
            // and before its own ends decrease it; resetWidgetRepeatCount restores it.
            m_id2RepeatCount.emplace(id, widget->repeatCount);
            const bool timesComplete = m_lineage.timesCompletePage;
            bool movable = false;
            // The lambda writes movable by reference and it is read right after, so this depends
            // on call running it before returning.
            childItem.call([timesComplete, &movable](QObject* item) {
                movable = item->property(scenecontract::isMovable.name).toBool();
                // Such an item is told to report its own finish.
                if (movable && timesComplete) {
                    item->setProperty(scenecontract::sendFinished.name, true);
                }
            });
            if (widget->playByCount || (movable && timesComplete)) {
                kind = MediaNodeKind::SelfDriven;
            } else if (widget->type == mediakind::kVideo &&
                       !GlobalPlayerCfg::instance().isSyncPlay()) {
                kind = MediaNodeKind::VideoAsync;
            }
        }
        VBaseMedia* node = MediaNodeFactory::create(kind, childItem, widget, this);
        if (node != nullptr) {
            m_curWidgetObj = node;
            // In synchronised play, a picture's raiseZ requests are forwarded through the region's
            // own signal.
            if (widget->type == mediakind::kPicture && GlobalPlayerCfg::instance().isSyncPlay()) {
                connect(node, &QmlBaseView::raiseZ, this, &QmlBaseView::raiseZ, Qt::AutoConnection);
            }
            if ((widget->type == mediakind::kArchText ||
                 widget->type == mediakind::kSimpleWeather) &&
                GlobalPlayerCfg::instance().isPreviewMode()) {
                LOG_INFO("invoke setLayerEnabled");
                childItem.setLayerEnabled();
            }
        }
    }
    LOG_DEBUG("widget created: {:x}", low32(m_curWidgetObj));
    return m_curWidgetObj;
}

void VWidgetContainer::viewStart(const SceneItemRef& childItem, DispatchOp* child) {
    LOG_DEBUG("{} id: {} view start.", "widget", child->getId());
    LOG_DEBUG("the child childQml: {:x},  childObj: {:x}",
              static_cast<std::uint32_t>(childItem.address()), low32(child));
    LOG_DEBUG("pause state {} ", m_isPause);
    // Only the node built last by createChild may take the screen; any other node that starts is
    // released without being shown.
    if (child != m_curWidgetObj) {
        LOG_DEBUG("last widget id:{} not release, release now. ", child->getId());
        releaseNode(this, child, childItem);
        return;
    }
    destoryLastWidgetRes();
    m_lastWidgetQml = childItem;
    m_lastWidgetObj = child;
    // Re-sends a pause that was in force before this widget started, so the new node pauses too.
    if (m_isPause) {
        LOG_DEBUG("send pause request repeat");
        pause();
    }
    IDispatchCallback* callback = parentCallback();
    // The kStateBuilt guard lets the page hear of the region's start once per build; restarts and
    // later widget starts do not repeat it.
    if (callback != nullptr && m_stateType == kStateBuilt) {
        m_stateType = kStateStarted;
        callback->viewStart(m_item, this);
    }
}

// Clears both fields before releasing, so neither is left pointing at the released node. Returns
// false when nothing was shown.
bool VWidgetContainer::destoryLastWidgetRes() {
    if (!m_lastWidgetQml.isSet() || m_lastWidgetObj == nullptr) {
        return false;
    }
    LOG_DEBUG("destory child qml: {}, id: {}", "widget", m_lastWidgetObj->getId());
    DispatchOp* node = m_lastWidgetObj;
    const SceneItemRef item = m_lastWidgetQml;
    m_lastWidgetObj = nullptr;
    m_lastWidgetQml = SceneItemRef();
    releaseNode(this, node, item);
    return true;
}

// In order-list mode the next entry plays if one is left and valid. In repeat-count mode the ended
// widget's count drops, the next widget is requested, and the region keeps playing while any
// widget has plays left and holds now. Otherwise the region resets its counters and reports
// completion to the page.
void VWidgetContainer::viewCompleted(const SceneItemRef& childItem, DispatchOp* child) {
    const int childId = child->getId();
    LOG_DEBUG("{} id: {} play completed.", "widget", childId);
    // Restamps the start time for the widget that follows.
    m_startTime = LumoTime::getCurrentMilliseconds();
    if (m_isMediaList) {
        const lw::ScheduleWidgetContainer* data = container();
        if (data != nullptr && m_orderIndex < static_cast<int>(data->orderIDArray.size()) &&
            switchNextWidget(childId) != nullptr) {
            return;
        }
    } else {
        decreaseWidgetRepeatCountById(childId);
        switchNextWidget(childId);
        const lw::ScheduleWidgetContainer* data = container();
        if (data != nullptr) {
            for (const auto& widget : data->contents.widgets) {
                if (widget.repeatCount > 0 &&
                    AvalidHelper::getInstance().isAvalid(widget.constraints)) {
                    return;
                }
            }
        }
    }
    IDispatchCallback* callback = parentCallback();
    if (callback == nullptr) {
        return;
    }
    // Counts and indexes are restored before the report, so a later restart begins from the first
    // widget with full counts.
    resetData(false);
    m_stateType = kStateCompleted;
    callback->viewCompleted(m_item, this);
}

void VWidgetContainer::viewPrepared(const SceneItemRef&, DispatchOp*, int mediaType) {
    if (IDispatchCallback* callback = parentCallback()) {
        callback->viewPrepared(m_item, this, mediaType);
    }
}

void VWidgetContainer::notifyParentSetvisible() {
    if (IDispatchCallback* callback = parentCallback()) {
        callback->notifyParentSetvisible();
    }
}

lw::Widget* VWidgetContainer::findWidgetById(int id) {
    lw::ScheduleWidgetContainer* data = container();
    if (data != nullptr) {
        for (auto& widget : data->contents.widgets) {
            if (widget.id == id) {
                return &widget;
            }
        }
    }
    LOG_ERROR("widget with id : {} not found in the container .", id);
    return nullptr;
}

// Counts may fall to zero or below; findNextValidWidget skips any widget not above zero.
bool VWidgetContainer::decreaseWidgetRepeatCountById(int id) {
    lw::Widget* widget = findWidgetById(id);
    if (widget == nullptr) {
        LOG_ERROR("not find widget id:{} in container!", id);
        return false;
    }
    LOG_DEBUG("befor decrease repeat count,  widget id:{}, name:{}, repeatCount:{}", widget->id,
              widget->name, widget->repeatCount);
    --widget->repeatCount;
    return true;
}

// Restores the counts saved by createChild. A widget never created keeps its count, which no end
// of play has touched, and only a warning is logged. Always returns true.
bool VWidgetContainer::resetWidgetRepeatCount() {
    lw::ScheduleWidgetContainer* data = container();
    if (data == nullptr) {
        return true;
    }
    for (auto& widget : data->contents.widgets) {
        const auto it = m_id2RepeatCount.find(widget.id);
        if (it == m_id2RepeatCount.end()) {
            LOG_WARN(
                "not find the widget id: {} in the m_id2RepeatCount, m_id2RepeatCount "
                "size:{}",
                widget.id, m_id2RepeatCount.size());
            continue;
        }
        widget.repeatCount = it->second;
    }
    return true;
}

void VWidgetContainer::resetData(bool pauseMoveEffects) {
    resetWidgetRepeatCount();
    m_orderIndex = 0;
    m_curWidgetIndex = 0;
    if (pauseMoveEffects) {
        for (VBaseMedia* media : mediaNodes()) {
            media->pauseMoveEffect();
        }
    }
    LOG_DEBUG("reset the widget.repeatCount in container, reset current widget index.");
}

VBaseMedia* VWidgetContainer::getCurrentWidget() {
    for (VBaseMedia* media : mediaNodes()) {
        LOG_DEBUG("widget {}, state:{}", media->getId(), media->stateType());
        if (media->stateType() != kStateCompleted) {
            return media;
        }
    }
    LOG_ERROR("not find current widget.");
    return nullptr;
}

void VWidgetContainer::forceComplete() {
    for (VBaseMedia* media : mediaNodes()) {
        media->forceComplete();
    }
}

void VWidgetContainer::pause() {
    LOG_DEBUG("VWidgetContainer pause");
    m_isPause = true;
    m_item.pause();
    for (VBaseMedia* media : mediaNodes()) {
        media->pause();
    }
}

void VWidgetContainer::resume() {
    LOG_DEBUG("VWidgetContainer resume");
    m_isPause = false;
    m_item.resume();
    for (VBaseMedia* media : mediaNodes()) {
        media->resume();
    }
}

void VWidgetContainer::restart() {
    LOG_DEBUG("VWidgetContainer restart, m_stateType={}", m_stateType);
    // Resetting first makes the pick below start at index 0 with full counts. In repeat-count
    // mode, if that pick is m_curWidgetId, its node restarts in place instead of a second item
    // being requested.
    m_stateType = kStateRestarted;
    m_item.restart();
    resetData(false);
    // In order-list mode the widget on screen is the one to restart in place when it comes
    // first again; without it a one-entry order list would wait for an item that already
    // exists and never play again.
    int lastWidgetId = m_curWidgetId;
    if (m_isMediaList) {
        lastWidgetId = m_lastWidgetObj != nullptr ? m_lastWidgetObj->getId() : -1;
    }
    switchNextWidget(lastWidgetId);
}

// Reports not valid only while the region is still in kStateBuilt. A region whose start was
// already reported, or that was restarted, is never reported not valid.
void VWidgetContainer::slotContainerNotValid() {
    LOG_ERROR("The container is not valid");
    IDispatchCallback* callback = parentCallback();
    if (callback != nullptr && m_stateType == kStateBuilt) {
        m_stateType = kStateStarted;
        callback->notifyParentNotValid(m_item, this);
    }
}

void VWidgetContainer::slotVolumeChanged(float volume) {
    m_item.setVolume(volume);
    // Volume goes both to the region's item and to every media node.
    for (VBaseMedia* media : mediaNodes()) {
        media->setVolume(volume);
    }
}

// Marks the shown item for deletion only when `widget` belongs to the node on screen; any other
// widget is only logged as an error.
void VWidgetContainer::delVideoResource(lw::Widget* widget) {
    const auto* lastWidget =
        m_lastWidgetObj == nullptr ? nullptr : static_cast<lw::Widget*>(m_lastWidgetObj->data());
    if (widget != nullptr && m_lastWidgetQml.isSet() && lastWidget != nullptr &&
        lastWidget->id == widget->id) {
        deleteVideoResource(widget, m_lastWidgetQml);
        LOG_DEBUG("del widget of video name:{}, id:{} .", widget->name, widget->id);
        // For a 4K video the thread then sleeps k4KReleaseWaitMs before returning.
        if (isVideo4K(widget)) {
            sleepMS(k4KReleaseWaitMs);
            LOG_DEBUG("del widget of 4k video name:{}, id:{} .", widget->name, widget->id);
        }
        return;
    }
    LOG_ERROR("can't be here, lastWidgetObj:{:x}, lastWidgetQml:{:x}, lastWidgetId:{}",
              low32(m_lastWidgetObj), static_cast<std::uint32_t>(m_lastWidgetQml.address()),
              widget == nullptr ? -1 : widget->id);
    if (m_lastWidgetObj == nullptr) {
        LOG_ERROR("lastWidgetObj is nullprt");
    } else {
        LOG_ERROR("lastWidgetObj.iId:{}", m_lastWidgetObj->getId());
    }
}

void VWidgetContainer::delFinishedVideoResource() {
    const bool sync = GlobalPlayerCfg::instance().isSyncPlay();
    // In synchronised play the finished 4K videos of these two products are not released.
    const std::string product = GlobalPlayerCfg::instance().getProductName();
    const bool keeps4K = product == PRODUCT_ZDT6Q || product == PRODUCT_QRV715H;
    // delVideoResource acts only on the widget of the node on screen, so each pass releases at
    // most that one.
    for (VBaseMedia* media : mediaNodes()) {
        LOG_DEBUG("widget {}, state:{}", media->getId(), media->stateType());
        lw::Widget* widget = media->widget();
        if (media->stateType() != kStateCompleted || !isVideoWidget(widget)) {
            continue;
        }
        if (!sync) {
            delVideoResource(widget);
        } else if (isVideo4K(widget) && !keeps4K) {
            delVideoResource(widget);
        }
    }
}

std::vector<SceneItemRef> VWidgetContainer::videoItems() const {
    std::vector<SceneItemRef> items;
    for (VBaseMedia* media : mediaNodes()) {
        if (isVideoWidget(media->widget())) {
            items.emplace_back(media->item());
        }
    }
    return items;
}
