/*
 * Plays one play list as a circle of page ids. The constructor copies the list, builds the id
 * queue from the pick policy and shows the first page that the timing calculator picks. Each page
 * is shown by asking the item to create a page item from the scene's JSON. createChild builds the
 * VPage node for that item, and viewStart releases the page shown before it. When a page completes
 * or turns invalid, switchNextPage rotates the queue to the next page whose constraints hold and
 * whose computed end differs from its start, filling media-list regions and skipping empty pages
 * on the way. checkOutTime and checkInTime hide the list and start it again as its validity
 * windows close and open.
 */
#include "tree/vpagelist.h"

#include <nlohmann/json.hpp>

#include <common/commonutils.h>
#include <common/lumotime.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "node/nodelinks.h"
#include "playerbase/validity/avalidhelper.h"
#include "solution/lwdatahelper.h"
#include "tree/vpage.h"

namespace {

// Pauses used only in synchronised play by destoryLastWidgetRes: 64 ms before the old page is
// released, plus 50 ms after it is hidden.
constexpr int kSyncReleaseWaitMs = 64;
constexpr int kSyncHideWaitMs = 50;
// A one-at-a-time region: ORDER_ONE_ANOTHER_N picking one widget.
constexpr std::int32_t kOrderOneAnotherN = 2;

// Turns a pointer into an integer so the log can print it in hex.
std::uintptr_t address(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// Serialises only the page part of the scene to compact JSON. The strict handler makes dump throw
// on invalid UTF-8, and any std::exception from converting or dumping is caught and turned into
// false, so no page item is requested.
bool pageJson(const lw::Scene& scene, std::string& text) {
    try {
        nlohmann::json j;
        lw::to_json(j, scene.page);
        text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// The timing calculator is made with 0 in synchronised play and 1 otherwise. If the list is not
// valid now, the queue stays empty and nothing is shown until checkInTime sees the list become
// valid.
VPageList::VPageList(const SceneItemRef& item, lw::DispatchData* playList, VObject* parent)
    : QmlBaseView(item), DispatchOp(parent, nullptr) {
    m_scheduleCalc = createScheduleCalc(GlobalPlayerCfg::instance().isSyncPlay() ? 0 : 1);
    const auto* source = dynamic_cast<const lw::PlayList*>(playList);
    // A null or non-PlayList argument gives an empty list, so playList() is never null while the
    // node lives; the copy is owned here and deleted in the destructor.
    m_data = source != nullptr ? new lw::PlayList(*source) : new lw::PlayList();
    // Global flag that viewCompleted clears when the first page completes.
    GlobalPlayerCfg::instance().setFirstPageToPlay(true);
    lw::PlayList* list = this->playList();
    if (list->hasMediaList) {
        for (auto it = list->mediaListMap.cbegin(); it != list->mediaListMap.cend(); ++it) {
            // Every media list starts at position 0 of its order array; addMedialistinfoToPage
            // advances it.
            m_mediaListIndex[it.key()] = 0;
        }
    }
    if (AvalidHelper::getInstance().isPlayListAvalid(*list)) {
        initPageIdQueue();
        startFistPage();
    }
}

VPageList::~VPageList() {
    // The pages play scenes of the copy: they go first.
    deleteChildren();
    // Deleted after the children because the pages point into scenes of this copy.
    delete playList();
    m_data = nullptr;
    LOG_DEBUG("VPageList destruct.");
}

lw::PlayList* VPageList::playList() const {
    return static_cast<lw::PlayList*>(m_data);
}

IDispatchCallback* VPageList::parentCallback() const {
    return dynamic_cast<IDispatchCallback*>(m_parent);
}

// Order mode puts a page with the duration rule in once and any other page repeatCount times, e.g.
// A (duration) and B (repeat 3) give A,B,B,B. Id-array mode takes orderIDArray as it stands, and
// any other policy leaves the queue empty. The page count reported is the number of scenes, not
// the queue length. m_originPageIdQueue is never rotated and is what getPageStartTime is given.
void VPageList::initPageIdQueue() {
    m_pageIdQueue.clear();
    m_originPageIdQueue.clear();
    lw::PlayList* list = playList();
    PlayInfo::getInstance()->setPageCount(static_cast<int>(list->sceneItems.size()));
    const auto add = [this](int id) {
        m_pageIdQueue.push_back(id);
        m_originPageIdQueue.push_back(id);
    };
    if (list->pickPolicy == PickPolicyEnum::ORDER_MODE) {
        for (const auto& scene : list->sceneItems) {
            if (scene.rules == playrule::kDuration) {
                add(scene.id);
                continue;
            }
            // A repeatCount of zero or less adds nothing for this page.
            for (int i = 0; i < scene.repeatCount; ++i) {
                add(scene.id);
            }
        }
    } else if (list->pickPolicy == PickPolicyEnum::ORDER_BY_IDARRAY_MODE) {
        for (const int id : list->orderIDArray) {
            add(id);
        }
    }
    LOG_DEBUG("init pageId circle queue: {}", pageIdQueueToString(m_pageIdQueue));
}

// In synchronised play a first page ending too soon is dropped, e.g. one ending 2000 ms from now
// against kMinFirstPageMs 3000. m_isValid then goes false, so a later checkInTime with the list
// valid rebuilds the queue and tries again.
void VPageList::startFistPage() {
    lw::Scene* page = m_scheduleCalc->calFrontPageTime(playList(), m_pageIdQueue);
    if (GlobalPlayerCfg::instance().isSyncPlay() && page != nullptr &&
        page->pageEndTime - LumoTime::getCurrentMilliseconds() < kMinFirstPageMs) {
        LOG_DEBUG("this page {} not play", page->id);
        m_isValid = false;
        return;
    }
    switchFirstPage(page);
}

// A null page or one whose constraints fail shows nothing. With media lists an empty page is
// replaced through skipEmptyPages, and the start time is taken from the unrotated origin queue.
void VPageList::switchFirstPage(lw::Scene* page) {
    if (page == nullptr || !AvalidHelper::getInstance().isAvalid(page->constraints)) {
        LOG_INFO("first page is not valid.");
        return;
    }
    if (playList()->hasMediaList) {
        page = skipEmptyPages(page);
        if (page == nullptr) {
            return;
        }
    }
    page->pageStartTime = m_scheduleCalc->getPageStartTime(playList(), m_originPageIdQueue);
    createPageView(page);
}

// The scene's background colour is copied into the page data first so it is part of the JSON.
// False means only that serialisation failed; the result of createView is not checked.
bool VPageList::createPageView(lw::Scene* page) {
    page->page.backgroundColor = page->backgroundColor;
    std::string text;
    if (!pageJson(*page, text)) {
        return false;
    }
    createView(text);
    return true;
}

// An id not in this list's copy gives null. The new page becomes m_lastPage, the newest page,
// which viewStart compares against. In synchronised play the item of the page now on screen gets
// raiseZ before the new page starts.
DispatchOp* VPageList::createChild(const SceneItemRef& childItem, int id) {
    lw::Scene* scene = findSceneByPageId(playList(), id);
    if (scene == nullptr) {
        return nullptr;
    }
    auto* page = new VPage(childItem, scene, this);
    m_lastPage = page;
    LOG_DEBUG("VPage created: {:x}", address(m_lastPage));
    if (GlobalPlayerCfg::instance().isSyncPlay()) {
        if (m_lastPagePair.first.isSet()) {
            m_lastPagePair.first.raiseZ();
        } else {
            LOG_WARN("VPageList m_lastPagePair not found lastpageqml");
        }
    }
    return page;
}

bool VPageList::buildsChildView(const QString& id) {
    return findSceneByPageId(playList(), id.toInt()) != nullptr;
}

// Clears every pointer this node keeps to a page about to be released, so m_lastPage and
// m_lastPagePair do not point to a freed node.
void VPageList::forgetPage(DispatchOp* node) {
    if (node == m_lastPage) {
        m_lastPage = nullptr;
    }
    if (node == m_lastPagePair.second) {
        m_lastPagePair = {SceneItemRef(), nullptr};
    }
}

// The parent hears of every start. If the newest page starts, the page on screen is released and
// the new page takes its place in m_lastPagePair; a start from any older child is stale, and that
// child is released at once. A page that starts while paused is paused again.
void VPageList::viewStart(const SceneItemRef& childItem, DispatchOp* child) {
    LOG_DEBUG("{} id: {} view start 000. childObj: {:x}, m_lastPage: {:x}", "page", child->getId(),
              address(child), address(m_lastPage));
    LOG_DEBUG("pause state {} ", m_pauseState);
    notifyParentPageChanged(child->getId());
    if (child == m_lastPage) {
        destoryLastWidgetRes();
        m_lastPagePair = {childItem, child};
    } else {
        LOG_DEBUG("last page id:{} not release, release now. ", child->getId());
        forgetPage(child);
        releaseNode(this, child, childItem);
    }
    if (m_pauseState) {
        LOG_DEBUG("send pause request repeat");
        pause();
    }
    setVisible(true);
}

// Returns false when no page is on screen. In synchronised play it waits, and except on machine
// type "rk312x" also hides the item and waits again before releasing.
bool VPageList::destoryLastWidgetRes() {
    if (!m_lastPagePair.first.isSet() || m_lastPagePair.second == nullptr) {
        return false;
    }
    // forgetPage resets m_lastPagePair, so node and item are read out first.
    DispatchOp* node = m_lastPagePair.second;
    const SceneItemRef item = m_lastPagePair.first;
    LOG_DEBUG("destory child qml: {}, id: {}", "page", node->getId());
    if (GlobalPlayerCfg::instance().isSyncPlay()) {
        sleepMS(kSyncReleaseWaitMs);
        if (GlobalPlayerCfg::instance().getMachineType() != "rk312x") {
            LOG_DEBUG("hide last");
            item.setVisible(false);
            sleepMS(kSyncHideWaitMs);
        }
    }
    forgetPage(node);
    releaseNode(this, node, item);
    return true;
}

// Only with an IDispatchCallback parent are completions counted. When the count reaches the queue
// length, e.g. the 4th completion with 4 ids, the list reports its own completion and no next page
// is picked.
void VPageList::viewCompleted(const SceneItemRef&, DispatchOp* child) {
    LOG_DEBUG("{} id: {} play completed.", "page", child->getId());
    if (IDispatchCallback* callback = parentCallback()) {
        ++m_completedCount;
        if (m_completedCount == static_cast<int>(m_pageIdQueue.size())) {
            LOG_DEBUG("playbyonce finish");
            callback->viewCompleted(m_item, this);
            return;
        }
    }
    if (GlobalPlayerCfg::instance().isFirstPageToPlay()) {
        LOG_DEBUG("get firstpage flag begin");
        GlobalPlayerCfg::instance().setFirstPageToPlay(false);
        LOG_DEBUG("get firstpage flag end");
    }
    switchNextPage(child, false);
}

// In synchronised play the start time is recomputed from the origin queue. The same page coming up
// again is restarted instead of getting a new item, and so is the page still on screen when called
// from an invalid child. Otherwise the finished page's video resources are freed before the next
// page item is requested.
void VPageList::switchNextPage(DispatchOp* child, bool fromInvalid) {
    if (child == nullptr) {
        return;
    }
    const int curId = child->getId();
    lw::Scene* page = moveToNextValidPage();
    if (page == nullptr) {
        m_isValid = false;
        LOG_INFO("not find valid page in the pagelist id: {}", getId());
        return;
    }
    if (GlobalPlayerCfg::instance().isSyncPlay()) {
        page->pageStartTime = m_scheduleCalc->getPageStartTime(playList(), m_originPageIdQueue);
        LOG_DEBUG("synctime:{}, cur time:{}", page->pageStartTime,
                  LumoTime::getCurrentMilliseconds());
    }
    if (playList()->hasMediaList) {
        page = skipEmptyPages(page);
        if (page == nullptr) {
            m_isValid = false;
            return;
        }
    }
    // E.g. a queue holding only id 5: after rotation 5 is up again, so page 5 restarts with start
    // time 0. An id of -1 never matches.
    if (curId != -1 && curId == page->id) {
        page->pageStartTime = 0;
        restart();
        notifyParentPageChanged(page->id);
        return;
    }
    if (fromInvalid && m_lastPagePair.second != nullptr) {
        LOG_DEBUG("the last page id {}, now page id {}", m_lastPagePair.second->getId(), page->id);
        if (m_lastPagePair.second->getId() == page->id) {
            LOG_DEBUG("restart last page");
            page->pageStartTime = 0;
            restart();
            return;
        }
    }
    if (curId != -1) {
        if (auto* finished = dynamic_cast<VPage*>(child)) {
            finished->delFinishedVideoResource();
        }
    }
    LOG_DEBUG("pagelist startcreate page");
    if (!createPageView(page)) {
        LOG_ERROR("parse lw::Scene error, please check");
    }
}

// The previous end is the pageEndTime of the current front, or now when that is 0. At most one
// rotation per queue entry is tried, each candidate getting media-list contents, a constraint
// check and an end time from setPageEndTime. The chosen page is left at the front.
lw::Scene* VPageList::moveToNextValidPage() {
    if (m_pageIdQueue.empty()) {
        LOG_INFO("not find valid page.");
        return nullptr;
    }
    std::int64_t previousEnd = 0;
    if (const lw::Scene* front = findSceneById(playList(), m_pageIdQueue.front())) {
        previousEnd = front->pageEndTime;
    }
    if (previousEnd == 0) {
        previousEnd = LumoTime::getCurrentMilliseconds();
    }
    // A page without play time ends where it starts: in synchronised play at the previous
    // page's end, otherwise now (the end of the page before may lie anywhere, even ahead).
    const std::int64_t start =
        GlobalPlayerCfg::instance().isSyncPlay() ? previousEnd : LumoTime::getCurrentMilliseconds();
    LOG_DEBUG("moveToNextValidPage,ready to updatePageTime");
    const std::size_t tries = m_pageIdQueue.size();
    for (std::size_t i = 0; i < tries; ++i) {
        rotatePageIdQueue(m_pageIdQueue);
        lw::Scene* scene = findSceneById(playList(), m_pageIdQueue.front());
        if (scene == nullptr) {
            continue;
        }
        LOG_DEBUG("The page id {}", scene->id);
        if (playList()->hasMediaList) {
            addMedialistinfoToPage(scene);
        }
        if (!AvalidHelper::getInstance().isAvalid(scene->constraints)) {
            continue;
        }
        const std::int64_t end = m_scheduleCalc->setPageEndTime(scene, previousEnd);
        // A page whose end equals start has no play time and is passed over, e.g. synchronised,
        // previous end 10000: an end of 10000 is skipped, 25000 is taken.
        if (end != start) {
            LOG_DEBUG("set page id: {} time: [{}.{})", scene->id, LumoTime::formatTime(previousEnd),
                      LumoTime::formatTime(end));
            return scene;
        }
    }
    LOG_INFO("not find valid page.");
    return nullptr;
}

// Only media lists whose id equals the page's id and whose order array is not empty are used, each
// filling the region whose itemsSource is its key. Regions of other kinds get all the list's
// widgets.
void VPageList::addMedialistinfoToPage(lw::Scene* scene) {
    lw::PlayList* list = playList();
    if (scene == nullptr || !list->hasMediaList) {
        return;
    }
    for (auto it = list->mediaListMap.cbegin(); it != list->mediaListMap.cend(); ++it) {
        const lw::MediaListFileInfo& mediaList = it.value();
        LOG_DEBUG("The page iid {}, the medialist iid {}", scene->page.id, mediaList.id);
        auto& regions = scene->page.widgetContainers;
        if (mediaList.id != scene->page.id || mediaList.orderIDArray.empty() || regions.empty()) {
            continue;
        }
        lw::ScheduleWidgetContainer* region = nullptr;
        for (auto& candidate : regions) {
            if (candidate.itemsSource == it.key()) {
                region = &candidate;
                break;
            }
        }
        if (region == nullptr) {
            continue;
        }
        const auto& widgets = mediaList.contents.widgets;
        // A one-at-a-time region shows one widget per call, picked by the 1-based number at the
        // list's current position. E.g. order [3,1] with three widgets shows widget 3, then 1,
        // then 3 again. A number outside 1..count leaves the region empty.
        if (region->pickPolicy == kOrderOneAnotherN && region->pickCount == 1) {
            const int k = m_mediaListIndex.value(it.key(), 0);
            region->contents.widgets.clear();
            const auto& order = mediaList.orderIDArray;
            const int w =
                k < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(k)] : 0;
            LOG_DEBUG("The widgetindex = {}", w);
            if (w >= 1 && w <= static_cast<int>(widgets.size())) {
                region->contents.widgets.push_back(widgets[static_cast<std::size_t>(w - 1)]);
            }
            m_mediaListIndex[it.key()] = k + 1 >= static_cast<int>(order.size()) ? 0 : k + 1;
        } else {
            region->contents.widgets = widgets;
        }
    }
}

// A page with no regions, or only regions without widgets, counts as empty.
bool VPageList::isPageEmpty(const lw::Scene* scene) const {
    for (const auto& region : scene->page.widgetContainers) {
        if (!region.contents.widgets.empty()) {
            return false;
        }
    }
    LOG_DEBUG("The page {} is empty", scene->id);
    return true;
}

// Null and non-empty pages come back unchanged. Otherwise it looks ahead on a copy of the queue,
// rotating the real queue once past each empty page. At the first page that is not empty, the
// choice is left to moveToNextValidPage on the real queue. Filling a looked-at page also advances
// its media-list position.
lw::Scene* VPageList::skipEmptyPages(lw::Scene* scene) {
    if (scene == nullptr || !isPageEmpty(scene)) {
        return scene;
    }
    PageIdQueue copy = m_pageIdQueue;
    for (std::size_t i = 0; i < copy.size(); ++i) {
        rotatePageIdQueue(copy);
        lw::Scene* next = findSceneById(playList(), copy.front());
        if (next != nullptr) {
            addMedialistinfoToPage(next);
            if (!isPageEmpty(next)) {
                return moveToNextValidPage();
            }
        }
        rotatePageIdQueue(m_pageIdQueue);
    }
    // Every page is empty after one turn: nothing is shown.
    return nullptr;
}

// An invalid child counts as completed. The next page is chosen before the child is released so
// the page on screen can still be restarted. With no child, only its item is deleted.
void VPageList::notifyParentNotValid(const SceneItemRef& childItem, DispatchOp* child) {
    LOG_DEBUG("delete page");
    if (parentCallback() != nullptr) {
        ++m_completedCount;
    }
    switchNextPage(child, true);
    if (child != nullptr) {
        forgetPage(child);
        releaseNode(this, child, childItem);
    } else {
        childItem.deleteLater();
    }
}

// While the list is valid the base class check runs. When it leaves its window the list pauses,
// marks the last page completed, resets its containers and hides; m_isValid makes later calls do
// nothing.
void VPageList::checkOutTime() {
    if (AvalidHelper::getInstance().isPlayListAvalid(*playList())) {
        DispatchOp::checkOutTime();
        return;
    }
    if (!m_isValid) {
        return;
    }
    m_isValid = false;
    LOG_DEBUG("set task.qml visuable false!");
    pause();
    if (auto* page = dynamic_cast<VPage*>(m_lastPage)) {
        page->setChildState(kStateCompleted);
        page->resetContainersData();
    }
    setVisible(false);
}

// Acts only on the change from invalid to valid: the page left on screen is released and play
// restarts from a rebuilt queue.
void VPageList::checkInTime() {
    if (m_isValid || !AvalidHelper::getInstance().isPlayListAvalid(*playList())) {
        return;
    }
    m_isValid = true;
    LOG_DEBUG("page crons become valid from invalid");
    resume();
    setVisible(true);
    destoryLastWidgetRes();
    initPageIdQueue();
    startFistPage();
}

void VPageList::pause() {
    LOG_DEBUG("VPageList::pause()");
    // Kept so viewStart pauses pages that start later too.
    m_pauseState = true;
    runClassMethod(&DispatchOp::pause);
}

void VPageList::resume() {
    LOG_DEBUG("VPageList::resume()");
    // Resuming a list that is not paused does nothing.
    if (!m_pauseState) {
        return;
    }
    m_pauseState = false;
    runClassMethod(&DispatchOp::resume);
}

void VPageList::restart() {
    LOG_DEBUG("restart page, set page id: {}", m_pageIdQueue.empty() ? -1 : m_pageIdQueue.front());
    DispatchOp::restart();
}

// Rotates until the wanted page id sits at position 1, behind the front; an unknown index gives id
// 0 and the loop runs its full count. Every page then completes at once, which leads on to the
// next page.
void VPageList::switchPage(int index) {
    const lw::PlayList* list = playList();
    const bool known = index >= 0 && index < static_cast<int>(list->sceneItems.size());
    const int pageId = known ? list->sceneItems[static_cast<std::size_t>(index)].id : 0;
    if (m_pageIdQueue.size() >= 2) {
        const std::size_t tries = m_pageIdQueue.size();
        for (std::size_t i = 0; i < tries; ++i) {
            if (known && m_pageIdQueue[1] == pageId) {
                break;
            }
            rotatePageIdQueue(m_pageIdQueue);
        }
    }
    // Iterates over a copy, so the loop is unaffected if forceComplete changes m_children.
    const std::vector<VObject*> children = m_children;
    for (VObject* node : children) {
        if (auto* page = dynamic_cast<VPage*>(node)) {
            page->forceComplete();
        }
    }
}

// Emits the scene's position in the play list, not its id; for duplicate ids the first wins, and
// an unknown id emits nothing.
void VPageList::notifyParentPageChanged(int id) {
    LOG_INFO("VPageList::notifyParentPageChanged() {}", id);
    const auto& scenes = playList()->sceneItems;
    for (std::size_t index = 0; index < scenes.size(); ++index) {
        if (scenes[index].id == id) {
            emit PlayInfo::getInstance()->pageChanged(static_cast<int>(index));
            return;
        }
    }
}

// One entry per VPage child in child order; other children are skipped.
PageListFacts VPageList::facts() const {
    PageListFacts facts;
    for (VObject* node : m_children) {
        if (const auto* page = dynamic_cast<const VPage*>(node)) {
            facts.push_back(page->facts());
        }
    }
    return facts;
}
