/*
 * Gives the process one PlayerAgent through which every player command passes. Commands that
 * return nothing and create or feed the player are posted as VEvents to the application object and
 * return at once; they run later, in post order, on that object's thread. Direct operations run on
 * the application object's LumoPlayerManager through onManager. That is a plain call on the
 * application thread; from any other thread, the caller blocks until the work has run or been
 * dropped, and the call's result or a fallback comes back. makeFlashDriveProgram and
 * writeNativeLog need no manager.
 */
#include "showrunner/agent/playeragent.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <future>
#include <memory>

#include <common/spdlogger.h>

#include "base/postedwork.h"
#include "playerbase/usbprogram/udeviceprogrammaker.h"
#include "showrunner/agent/globeapplication.h"
#include "showrunner/base/vevent.h"
#include "showrunner/front/lumoplayermanager.h"

namespace {

// Qt takes ownership of a posted event; the command runs only when the application's event loop
// handles it, so nothing here waits for it.
void post(int code, const std::string& text = {}) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        LOG_ERROR("PlayerAgent: there is no application object, the command {} is dropped", code);
        return;
    }
    auto* event = new VEvent();
    event->setValue(code);
    event->setData(text);
    QCoreApplication::postEvent(application, event, Qt::NormalEventPriority);
}

// Runs `call` on the application object's player manager, on the application object's thread:
// a plain call there, from another thread a blocking queued one whose result comes back.
// Without a GlobalApplication or its manager, logs the error and answers `fallback`.
template <class Result, class Call>
Result onManager(const char* operation, Result fallback, Call call) {
    // Null when there is no application object or it is of another class.
    auto* application = qobject_cast<GlobalApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        LOG_ERROR(
            "PlayerAgent->{}: the application object is not a GlobalApplication, nothing "
            "is called",
            operation);
        return fallback;
    }
    // Captures by reference and reads the manager only when run, so on the queued path it sees the
    // manager as it is on the application thread.
    auto onThisThread = [&]() -> Result {
        LumoPlayerManager* manager = application->playerManager();
        if (manager == nullptr) {
            LOG_ERROR("PlayerAgent->{}: there is no player manager yet, nothing is called",
                      operation);
            return fallback;
        }
        return call(*manager);
    };
    // On the application thread the call is made directly, because blocking there on its own queue
    // would never return.
    if (QThread::currentThread() == application->thread()) {
        return onThisThread();
    }
    // A blocking queued call: the work goes through the posted-work parcel, which marks the
    // hand-over of the caller's stack, and the promise hands the result back. The promise is
    // kept when the work has gone, run or dropped unrun.
    struct Handover {
        std::promise<void> done;
        // The promise is kept when the last owner of the Handover goes, which is the posted work,
        // whether it was run or destroyed unrun.
        ~Handover() { done.set_value(); }
    };
    Result result = fallback;
    auto handover = std::make_shared<Handover>();
    std::future<void> finished = handover->done.get_future();
    // Capturing result and onThisThread by reference is sound only because this function does not
    // return until the work is gone.
    postWork(application, [&result, &onThisThread, handover] { result = onThisThread(); });
    // Drops this thread's own owner so that the posted work is the only one left; otherwise the
    // promise would be kept only after the wait, and the wait would never end.
    handover.reset();
    // If the work is dropped unrun, result keeps the fallback.
    finished.wait();
    return result;
}

template <class Call>
void onManager(const char* operation, Call call) {
    // The no-result form wraps the call to return 0 and discards that 0.
    onManager(operation, 0, [&](LumoPlayerManager& manager) {
        call(manager);
        return 0;
    });
}

}  // namespace

PlayerAgent& PlayerAgent::getInstance() {
    // A function-local static is made on the first call, and C++ makes that first construction
    // thread-safe.
    static PlayerAgent agent;
    return agent;
}

PlayerAgent& PlayerAgent::operator=(const PlayerAgent& other) {
    // Both assignments copy only the native-log switch.
    m_nativeLog = other.m_nativeLog;
    return *this;
}

PlayerAgent& PlayerAgent::operator=(PlayerAgent&& other) noexcept {
    m_nativeLog = other.m_nativeLog;
    return *this;
}

// ---- Posted commands

void PlayerAgent::createPlayer() {
    LOG_INFO("PlayerAgent->createPlayer!");
    // The posted command makes the manager if there is none yet, so direct operations made before
    // it is handled find no manager and are skipped.
    post(VEvent::kCreatePlayer);
}

void PlayerAgent::destoryPlayer() {
    LOG_INFO("PlayerAgent->destoryPlayer!");
    post(VEvent::kDestroyPlayer);
}

void PlayerAgent::startPlay(const std::string& playJson) {
    LOG_DEBUG("PlayerAgent->startPlay");
    post(VEvent::kStartPlay, playJson);
}

void PlayerAgent::startSpot(const std::string& playJson) {
    LOG_DEBUG("PlayerAgent->startSpot");
    post(VEvent::kStartSpot, playJson);
}

void PlayerAgent::updateMultiPart(const std::string& playJson) {
    LOG_DEBUG("PlayerAgent->updateMultiPart");
    post(VEvent::kUpdateMultiPart, playJson);
}

void PlayerAgent::stopPlay() {
    LOG_DEBUG("PlayerAgent->stopPlay");
    post(VEvent::kStopPlay);
}

void PlayerAgent::stopSpot() {
    LOG_DEBUG("PlayerAgent->deleteSpot");
    post(VEvent::kStopSpot);
}

void PlayerAgent::stopFixedPointPlay() {
    LOG_DEBUG("PlayerAgent->stopFixedPointPlay");
    post(VEvent::kStopFixedPointPlay);
}

// ---- Direct operations

void PlayerAgent::pausePlay() {
    LOG_DEBUG("PlayerAgent->pausePlay");
    // Blocks a non-application caller until the manager has paused, or until the work is dropped.
    onManager("pausePlay", [](LumoPlayerManager& manager) { manager.pausePlay(); });
}

void PlayerAgent::resumePlay() {
    LOG_DEBUG("PlayerAgent->resumePlay");
    onManager("resumePlay", [](LumoPlayerManager& manager) { manager.resumePlay(); });
}

void PlayerAgent::setGroupId(int groupId) {
    LOG_DEBUG("PlayerAgent->setGroupId:groupId:{}", groupId);
    onManager("setGroupId", [&](LumoPlayerManager& manager) { manager.setGroupId(groupId); });
}

void PlayerAgent::setRect(int x, int y, int width, int height) {
    LOG_DEBUG("PlayerAgent->setRect:x:{},y:{},w:{},h:{}", x, y, width, height);
    onManager("setRect", [&](LumoPlayerManager& manager) {
        manager.setRect(lw::LayoutRect{x, y, width, height});
    });
}

void PlayerAgent::setSpotType(const std::string& spotType) {
    LOG_DEBUG("PlayerAgent->setSpotType:spotType:{}", spotType);
    onManager("setSpotType", [&](LumoPlayerManager& manager) { manager.setSpotType(spotType); });
}

void PlayerAgent::setSyncPlay(bool isSync) {
    LOG_DEBUG("PlayerAgent->setSyncPlay:isSync:{}", isSync);
    onManager("setSyncPlay", [&](LumoPlayerManager& manager) { manager.setSyncPlay(isSync); });
}

void PlayerAgent::setBootBackground(const std::string& backColor) {
    LOG_DEBUG("PlayerAgent->setBootBackground:backColor:{}", backColor);
    onManager("setBootBackground",
              [&](LumoPlayerManager& manager) { manager.setBootBackground(backColor); });
}

void PlayerAgent::setNeedJudgeSpec(bool need) {
    LOG_DEBUG("PlayerAgent->setNeedJudgeSpec");
    onManager("setNeedJudgeSpec",
              [&](LumoPlayerManager& manager) { manager.setNeedJudgeSpec(need); });
}

int PlayerAgent::judgeSpec(const std::string& playJson) {
    LOG_DEBUG("PlayerAgent->judgeSpec");
    // Answers -1 when there is no GlobalApplication or manager, or when the queued work is dropped
    // unrun.
    return onManager("judgeSpec", -1,
                     [&](LumoPlayerManager& manager) { return manager.judgeSpec(playJson); });
}

int PlayerAgent::setCanPlayGeofence(const std::string& customIdList) {
    LOG_DEBUG("PlayerAgent->setCanPlayGeofence");
    return onManager("setCanPlayGeofence", -1, [&](LumoPlayerManager& manager) {
        return manager.setCanPlayGeofence(customIdList);
    });
}

void PlayerAgent::startFixedPointPlay(const std::string& planJson) {
    LOG_DEBUG("PlayerAgent->startFixedPointPlay");
    onManager("startFixedPointPlay",
              [&](LumoPlayerManager& manager) { manager.startFixedPointPlay(planJson); });
}

void PlayerAgent::updatePlayCache(const std::string& planJson) {
    LOG_DEBUG("PlayerAgent->updatePlayCache");
    onManager("updatePlayCache",
              [&](LumoPlayerManager& manager) { manager.updatePlayCache(planJson); });
}

void PlayerAgent::controlPageSwitch(int nCmd) {
    LOG_DEBUG("PlayerAgent->controlPageSwitch");
    onManager("controlPageSwitch",
              [&](LumoPlayerManager& manager) { manager.controlPageSwitch(nCmd); });
}

void PlayerAgent::setVideoProgress(float fProgress, long time) {
    LOG_DEBUG("PlayerAgent->setVideoProgress");
    onManager("setVideoProgress",
              [&](LumoPlayerManager& manager) { manager.setVideoProgress(fProgress, time); });
}

int PlayerAgent::getVideoPosition() {
    LOG_DEBUG("PlayerAgent->getVideoPositon");
    // Answers 0 when no manager is reached.
    return onManager("getVideoPosition", 0,
                     [](LumoPlayerManager& manager) { return manager.getVideoPosition(); });
}

QString PlayerAgent::getPagePlayTime() {
    LOG_DEBUG("PlayerAgent->getPagePlayTime");
    // Answers an empty QString when no manager is reached.
    return onManager("getPagePlayTime", QString(),
                     [](LumoPlayerManager& manager) { return manager.getPagePlayTime(); });
}

// ---- Needing no manager

std::string PlayerAgent::makeFlashDriveProgram(const std::string& request) {
    LOG_INFO("PlayerAgent->makeFlashDriveProgram!");
    // A fresh maker is made for each request.
    UDeviceProgramMaker maker;
    return maker.makeFlashDriveProgram(QString::fromStdString(request));
}

void PlayerAgent::writeNativeLog(int level, const char* text) {
    // With the native-log switch off, every level is dropped.
    if (!m_nativeLog) {
        return;
    }
    // A null text is logged as an empty message.
    const char* message = text != nullptr ? text : "";
    // Levels 0 to 3 map to debug, info, warning and error; any other level logs nothing.
    switch (level) {
        case 0:
            LOG_DEBUG("{}", message);
            break;
        case 1:
            LOG_INFO("{}", message);
            break;
        case 2:
            LOG_WARN("{}", message);
            break;
        case 3:
            LOG_ERROR("{}", message);
            break;
        default:
            break;
    }
}

void PlayerAgent::init(const std::string& /*first*/, const std::string& /*second*/) {}
