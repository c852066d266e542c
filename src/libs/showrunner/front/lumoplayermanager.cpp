#include "showrunner/front/lumoplayermanager.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <utility>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <common/commonutils.h>
#include <common/logexcerpt.h>
#include <common/lumotime.h>
#include <common/signalstack.h>
#include <common/spdlogger.h>

#include "base/fontfamilymap.h"
#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "base/shareddefine.h"
#include "front/lumoplayermanagerimpl.h"
#include "front/previewfit.h"
#include "front/scenecontext.h"
#include "front/scenesource.h"
#include "nwquickitem/programbarinfo.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/jsonserializer/kit/enumnames.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/model/programrecords.h"
#include "playerbase/jsonserializer/model/richtext.h"
#include "playerbase/settings/confighelper.h"
#include "scene/aiwatermarkregistry.h"
#include "scene/qmlcallqtcommon.h"
#include "scene/qmltypes.h"
#include "solution/spec/solutionspec.h"
#include "tree/vschedule.h"

namespace {

constexpr int kHeartbeatMs = 5000;
constexpr int kNewDayMs = 500;
constexpr int kPendingStartMs = 500;
constexpr int kStartGapMs = 500;
constexpr int kHaveProgramMs = 1000;
constexpr int kProgressMs = 1000;
constexpr int kStopWaitMs = 300;
constexpr int kThreadEndMs = 5000;
// The programme bar below the preview area.
constexpr int kProgramBarHeight = 60;

const char* const kBlack = "#000000";
const char* const kTransparent = "#00000000";

// Process-wide: true until the first page change of the process was handled, and whether a
// page change has started the progress timer yet.
std::atomic<bool> g_firstPageChange{true};
std::atomic<bool> g_progressTimerStarted{false};

void customMessageHandler(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    QString pattern;
    switch (type) {
        case QtDebugMsg:
            pattern = QStringLiteral("Debug:(%1:%2, %3) %4 ");
            break;
        case QtWarningMsg:
            pattern = QStringLiteral("Warning:(%1:%2, %3) %4 ");
            break;
        case QtCriticalMsg:
            pattern = QStringLiteral("Critical:(%1:%2, %3) %4 ");
            break;
        case QtFatalMsg:
            pattern = QStringLiteral("Fatal:(%1:%2, %3) %4 ");
            break;
        case QtInfoMsg:
            pattern = QStringLiteral("Info:(%1:%2, %3) %4 ");
            break;
    }
    QString text;
    if (!pattern.isEmpty()) {
        text = pattern.arg(QString::fromUtf8(context.file ? context.file : ""))
                   .arg(context.line)
                   .arg(QString::fromUtf8(context.function ? context.function : ""))
                   .arg(message);
    }
    LOG_DEBUG("{}", text.toStdString());
}

// Reads `text` into a fresh record; a text that cannot be read gives the record's defaults.
template <class Record>
Record readSetting(const std::string& text) {
    Record record;
    if (!lw::from_string(text, record)) {
        record = Record{};
    }
    return record;
}

void stopAndDelete(QTimer*& timer) {
    if (timer != nullptr) {
        timer->stop();
        delete timer;
        timer = nullptr;
    }
}

QTimer* makeTimer(QTimer*& field) {
    delete field;
    field = new QTimer;
    return field;
}

}  // namespace

void removeRepeatMediaPath(lw::PlayDataInfo& data) {
    if (data.mediaPath.empty()) {
        return;
    }
    for (const auto& path : data.mediaPath) {
        LOG_DEBUG("removeRepeatMediaPath1 :{}", path);
    }
    data.mediaPath.erase(std::unique(data.mediaPath.begin(), data.mediaPath.end()),
                         data.mediaPath.end());
    for (const auto& path : data.mediaPath) {
        LOG_DEBUG("removeRepeatMediaPath2 :{}", path);
    }
}

lw::PlayDataInfo convertString2PlayDataInfo(const std::string& planJson) {
    LOG_DEBUG("convertString2PlayDataInfo, plan json is {}", logExcerpt(planJson));
    lw::PlayDataInfo data;
    if (!lw::from_string(planJson, data)) {
        throw std::runtime_error("cannot parse fixed point play json file");
    }
    removeRepeatMediaPath(data);
    LOG_DEBUG("checkPlayDataInfo ret is {}", data.planlistPath.empty() ? 2 : 0);
    if (data.planlistPath.empty()) {
        throw std::runtime_error("convert play data info fail");
    }
    return data;
}

// ---- Construction, creation, teardown

LumoPlayerManager::LumoPlayerManager(QObject* parent) : QObject(parent), m_Impl(new Impl) {
    LOG_DEBUG("LumoPlayerManager construct.");
    // A stack overflow of the schedule thread still leaves a crash report.
    connect(&m_Impl->scheduleThread, &QThread::started, &SignalStack::ensureForThisThread);
    qRegisterMetaType<lw::PlayDataInfo>("lw::PlayDataInfo");
    registerShowrunnerQmlTypes();
    qInstallMessageHandler(customMessageHandler);
}

int LumoPlayerManager::createPlayer() {
    Impl& d = *m_Impl;
    if (d.created) {
        LOG_DEBUG("The player has created");
        return 0;
    }
    LOG_DEBUG("LumoPlayerManager createPlayer");
    // The play information belongs to this (GUI) thread, whoever asks for it next.
    PlayInfo::getInstance();
    const QUrl url = playerSceneUrl(d.preview);
    if (url.isValid()) {
        LOG_DEBUG("LumoPlayerManager createPlayer url:{}", url.toString().toStdString());
    } else {
        LOG_DEBUG("LumoPlayerManager createPlayer url is invalid {}", url.path().toStdString());
    }
    // A window of an earlier run goes once its own events are done; the window of a failed
    // attempt, which shows no scene and has no schedule root, goes now.
    if (d.m_NomalViewer != nullptr) {
        if (d.m_NomalViewer->rootObject() == nullptr) {
            delete d.m_NomalViewer;
        } else {
            d.m_NomalViewer->deleteLater();
        }
    }
    d.m_NomalViewer = new QQuickView;
    connect(d.m_NomalViewer, &QWindow::visibleChanged, this,
            [this](bool visible) { m_Impl->windowVisible = visible; });
    if (d.preview && d.watermarkRegistry == nullptr) {
        d.watermarkRegistry = new AiWatermarkRegistry;
    }
    setSceneContextProperties(d.m_NomalViewer->rootContext(), d.m_NomalViewer,
                              d.preview ? d.watermarkRegistry : nullptr);
    d.m_NomalViewer->setSource(url);
    d.m_qmlPlayer = static_cast<QObject*>(d.m_NomalViewer->rootObject());
    d.m_NomalViewer->setFlags(d.preview ? (Qt::Window | Qt::FramelessWindowHint)
                                        : (Qt::SubWindow | Qt::FramelessWindowHint));
    if (d.m_qmlPlayer.isNull()) {
        LOG_ERROR("m_Impl->m_Impl->m_qmlPlayer == nullptr");
        return 1;
    }
    d.m_NomalViewer->setColor(QColor(QString::fromStdString(d.bootColor)));

    // A root of an earlier run is freed by the signal destroyPlayer sent it, then deleted on
    // its own thread after that.
    VSchedule* previous = d.schedule;
    d.schedule = new VSchedule(d.m_qmlPlayer.data());
    d.schedule->setAiWatermarkRegistry(d.preview ? d.watermarkRegistry : nullptr);
    d.schedule->setNeedJudgeSpec(d.needJudgeSpec);
    d.schedule->moveToThread(&d.scheduleThread);
    if (previous != nullptr) {
        disconnect(this, nullptr, previous, nullptr);
        previous->deleteLater();
    }
    d.m_NomalViewer->hide();

    VSchedule* root = d.schedule;
    connect(this, &LumoPlayerManager::sigStartSchedul, root, &VSchedule::start,
            Qt::QueuedConnection);
    connect(this, &LumoPlayerManager::sigStopSchedul, root, &VSchedule::destory,
            Qt::QueuedConnection);
    connect(this, &LumoPlayerManager::sigDestorySchedule, root, &VSchedule::free,
            Qt::QueuedConnection);
    connect(this, &LumoPlayerManager::sigStartSpot, root, &VSchedule::startSpot,
            Qt::QueuedConnection);
    connect(this, &LumoPlayerManager::sigDestorySpot, root, &VSchedule::destorySpot,
            Qt::QueuedConnection);
    connect(this, &LumoPlayerManager::sigUpdateMultiPart, root, &VSchedule::slotUpdateMultiPart,
            Qt::QueuedConnection);
    connect(this, &LumoPlayerManager::sigcontrolPageSwitch, root, &VSchedule::slotcontrolPageSwitch,
            Qt::QueuedConnection);
    connect(
        this, &LumoPlayerManager::sigSetVideoProgress, root,
        [root](float progress, long time) {
            root->slotSetVideoProgress(progress, static_cast<std::int32_t>(time));
        },
        Qt::QueuedConnection);

    QObject* scene = d.m_qmlPlayer.data();
    scenecontract::connect(scene, scenecontract::setQuickViewVisible, this,
                           SLOT(slotSetQuickViewVisible()));
    scenecontract::connect(scene, scenecontract::viewClose, this, SLOT(slotViewClose()));
    scenecontract::connect(scene, scenecontract::viewCaptureFinish, this,
                           SLOT(slotViewCaptureFinish()));
    if (d.preview) {
        scenecontract::connect(scene, scenecontract::nextPageButtonClicked, this,
                               SLOT(slotNextPageButtonClicked()));
        scenecontract::connect(scene, scenecontract::previousButtonClicked, this,
                               SLOT(slotPreviousPageButtonClicked()));
        scenecontract::connect(scene, scenecontract::zoomInButtonClicked, this,
                               SLOT(slotZoomInButtonClicked()));
        scenecontract::connect(scene, scenecontract::zoomOutButtonClicked, this,
                               SLOT(slotZoomOutButtonClicked()));
        scenecontract::connect(scene, scenecontract::onetooneButtonClicked, this,
                               SLOT(slotOneToOneButtonClicked()));
        scenecontract::connect(scene, scenecontract::extendButtonClicked, this,
                               SLOT(slotExtendButtonClicked()));
        scenecontract::connect(scene, scenecontract::setPlayState, this,
                               SLOT(slotSetPlayState(int)));
        connect(PlayInfo::getInstance(), &PlayInfo::pageChanged, this,
                &LumoPlayerManager::slotPageChanged, Qt::UniqueConnection);
        scenecontract::connect(scene, scenecontract::soundChanged, this,
                               SLOT(slotSoundChanged(int)));
    }

    if (!d.scheduleThread.isRunning()) {
        d.scheduleThread.start(QThread::InheritPriority);
    }
    JniHelper(nullptr).setInitState(2);

    connect(makeTimer(d.heartbeatTimer), &QTimer::timeout, this,
            &LumoPlayerManager::slotHeartbeatTimerOut);
    d.heartbeatTimer->start(kHeartbeatMs);
    connect(makeTimer(d.newDayTimer), &QTimer::timeout, this, &LumoPlayerManager::slotNewDay);
    d.newDayTimer->start(kNewDayMs);
    connect(makeTimer(d.pendingStartTimer), &QTimer::timeout, this,
            &LumoPlayerManager::slotTraverseSolution);
    d.pendingStartTimer->start(kPendingStartMs);

    LOG_DEBUG("LumoPlayerManager::createPlayer displayAttr");
    lw::DisplayAttribute display = ConfigHelper::getInstance().getScreenDisplayAttr();
    display.layout.y = "1000";
    setRect(lw::LayoutRect{QString::fromStdString(display.layout.x).toInt(),
                           QString::fromStdString(display.layout.y).toInt(),
                           QString::fromStdString(display.layout.width).toInt(),
                           QString::fromStdString(display.layout.height).toInt()});

    connect(makeTimer(d.haveProgramTimer), &QTimer::timeout, this,
            &LumoPlayerManager::slotHaveProgramTimerOut);
    d.created = true;
    d.schedule->setPreview(d.preview);
    connect(makeTimer(d.progressTimer), &QTimer::timeout, this,
            &LumoPlayerManager::slotProgressTimeout);
    return 0;
}

int LumoPlayerManager::destroyPlayer() {
    Impl& d = *m_Impl;
    LOG_INFO("LumoPlayerManager destroyPlayer");
    stopAndDelete(d.heartbeatTimer);
    stopAndDelete(d.newDayTimer);
    stopAndDelete(d.pendingStartTimer);
    emit sigDestorySchedule();
    d.created = false;
    return 0;
}

LumoPlayerManager::~LumoPlayerManager() {
    Impl& d = *m_Impl;
    LOG_DEBUG("LumoPlayerManager deconstruct start");
    stopAndDelete(d.heartbeatTimer);
    stopAndDelete(d.newDayTimer);
    stopAndDelete(d.pendingStartTimer);
    stopAndDelete(d.haveProgramTimer);
    stopAndDelete(d.progressTimer);
    destroyPlayer();
    sleepMS(kStopWaitMs);
    if (d.scheduleThread.isRunning()) {
        // The thread ends after the stop it was just sent: its quit is queued behind the stop.
        if (d.schedule != nullptr && d.schedule->thread() == &d.scheduleThread) {
            QThread* thread = &d.scheduleThread;
            QMetaObject::invokeMethod(
                d.schedule, [thread] { thread->quit(); }, Qt::QueuedConnection);
        } else {
            d.scheduleThread.quit();
        }
        // The tree may be waiting on a blocking call into a scene, the current one or one
        // whose window is already going: calls posted to this thread are delivered between
        // short waits, so the thread can always end.
        QDeadlineTimer deadline(kThreadEndMs);
        bool ended = false;
        while (!(ended = d.scheduleThread.wait(QDeadlineTimer(10)))) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            if (deadline.hasExpired()) {
                break;
            }
        }
        if (!ended) {
            LOG_WARN("Thread did not stop gracefully, terminating");
            d.scheduleThread.terminate();
            d.scheduleThread.wait();
        }
    }
    delete d.schedule;
    d.schedule = nullptr;
    // The windows go after the root that points at their scene.
    delete d.m_NomalViewer;
    d.m_NomalViewer = nullptr;
    delete d.spotViewer;
    d.spotViewer = nullptr;
    LOG_DEBUG("LumoPlayerManager deconstruct end");
    delete m_Impl;
}

void LumoPlayerManager::slotHeartbeatTimerOut() {
    JniHelper(nullptr).playcoreHeartbeat();
}

// ---- Window placement, stacking, visibility, settings

void LumoPlayerManager::setRect(const lw::LayoutRect& rect) {
    Impl& d = *m_Impl;
    if (!d.preview) {
        const auto usable = [](int size) { return size >= 1 && size <= kMaxWindowSize; };
        if (!usable(rect.width) || !usable(rect.height)) {
            LOG_WARN(
                "setRect refused: a window of {}x{} (at {},{}); width and height must be "
                "1 to {}",
                rect.width, rect.height, rect.x, rect.y, kMaxWindowSize);
            return;
        }
        GlobalPlayerCfg::instance().setRect(rect);
        LOG_DEBUG("setRect, m_Impl->m_NomalViewer:{:x}. {},{},{},{}",
                  reinterpret_cast<std::uintptr_t>(d.m_NomalViewer), rect.x, rect.y, rect.width,
                  rect.height);
        if (d.m_NomalViewer != nullptr) {
            d.m_NomalViewer->setGeometry(rect.x, rect.y, rect.width, rect.height);
        }
        if (QObject* scene = d.m_qmlPlayer.data()) {
            scene->setProperty("height", rect.height);
            scene->setProperty("width", rect.width);
        }
        return;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || d.m_NomalViewer == nullptr) {
        return;
    }
    const QRect avail = screen->availableGeometry();
    if (QObject* scene = d.m_qmlPlayer.data()) {
        scene->setProperty("x", 0);
        scene->setProperty("y", 0);
        scene->setProperty("width", avail.width());
        scene->setProperty("height", avail.height());
        scene->setProperty(scenecontract::showProgramBar.name, true);
    }
    const QRect area(avail.x(), avail.y(), avail.width(), avail.height() - kProgramBarHeight);
    const PreviewFit fit = fitProgramme(area, rect.width, rect.height);
    d.zoomBar = fit.scaled;
    if (fit.scaled) {
        d.scaleFactor = fit.scaleFactor;
        d.baseScale = 1.0F;
        d.zoomPercent = fit.zoomPercent;
    }
    d.invokeScene(scenecontract::setZoomBarEnable, d.zoomBar);
    d.invokeScene(scenecontract::setPlayRect,
                  static_cast<float>((avail.width() - rect.width) * 0.5),
                  static_cast<float>((avail.height() - rect.height - kProgramBarHeight) * 0.5),
                  rect.width, rect.height);
    d.showScale(d.scaleFactor, static_cast<int>(d.scaleFactor * 100));
    d.m_NomalViewer->setGeometry(0, 0, avail.width(), avail.height());
    GlobalPlayerCfg::instance().setRect(lw::LayoutRect{
        fit.placement.x(), fit.placement.y(), fit.placement.width(), fit.placement.height()});
}

void LumoPlayerManager::setTitle(const std::string& title) {
    Impl& d = *m_Impl;
    const QString text = QString::fromStdString(title);
    if (d.m_NomalViewer != nullptr) {
        d.m_NomalViewer->setTitle(text);
    }
    if (QObject* scene = d.m_qmlPlayer.data()) {
        scene->setProperty(scenecontract::titleString.name, text);
    }
}

void LumoPlayerManager::setRightMenuContent(const std::string& text) {
    QmlCallQtCommon::setRightMenuContent(text);
}

void LumoPlayerManager::setTop(bool top) {
    m_Impl->applyTop(top);
}

void LumoPlayerManager::setTopType(std::string type) {
    Impl& d = *m_Impl;
    const int index = GetEnumIndex(TopTypeNames, type);
    LOG_DEBUG("LumoPlayerManager::setTopType:{}", type);
    switch (index) {
        case 0:
        case 1:
            d.reapplyStacking = true;
            if (d.haveProgramTimer != nullptr) {
                d.haveProgramTimer->stop();
            }
            d.applyTop(index == 0);
            d.topMode = index;
            break;
        case 2:
            if (d.haveProgramTimer != nullptr) {
                d.haveProgramTimer->start(kHaveProgramMs);
            }
            d.topMode = 2;
            break;
        default:
            break;
    }
}

void LumoPlayerManager::slotHaveProgramTimerOut() {
    Impl& d = *m_Impl;
    const bool have = d.schedule != nullptr && d.schedule->checkHaveProgram();
    if (d.reapplyStacking) {
        d.applyTop(have);
        d.lastHaveProgram = have;
        d.reapplyStacking = false;
    } else if (have != d.lastHaveProgram) {
        setTop(have);
        d.lastHaveProgram = have;
    }
}

void LumoPlayerManager::setVisible(bool visible) {
    Impl& d = *m_Impl;
    if (d.m_NomalViewer == nullptr) {
        return;
    }
    d.m_NomalViewer->setVisible(visible);
    QMetaObject::invokeMethod(d.m_NomalViewer, visible ? "show" : "hide", Qt::QueuedConnection);
}

bool LumoPlayerManager::getVisible() const {
    return m_Impl->windowVisible;
}

void LumoPlayerManager::slotViewClose() {
    LOG_DEBUG("slot view close, post close event");
    if (m_Impl->m_NomalViewer != nullptr) {
        QCoreApplication::postEvent(m_Impl->m_NomalViewer, new QEvent(QEvent::Close));
    }
}

void LumoPlayerManager::setWindowsCallback(WindowCallback) {
    LOG_DEBUG("set callback");
}

void LumoPlayerManager::setCfgInfo(const lw::PlayerCfgInfo& cfg) {
    GlobalPlayerCfg::instance().setCfgInfo(cfg);
}

void LumoPlayerManager::setGroupId(int groupId) {
    GlobalPlayerCfg::instance().setGroupId(groupId);
}

void LumoPlayerManager::setIsOverLength(bool overLength) {
    GlobalPlayerCfg::instance().setIsOverLength(overLength);
}

void LumoPlayerManager::setIsPreview(bool preview) {
    GlobalPlayerCfg::instance().setPreviewMode(preview);
    if (preview) {
        m_Impl->preview = true;
    }
}

void LumoPlayerManager::setSpotType(const std::string& type) {
    GlobalPlayerCfg::instance().setSpotType(type);
}

void LumoPlayerManager::setSyncPlay(bool sync) {
    GlobalPlayerCfg::instance().setSyncPlay(sync);
}

bool LumoPlayerManager::getSyncPlay() const {
    return GlobalPlayerCfg::instance().isSyncPlay();
}

void LumoPlayerManager::setMachineType() {
    GlobalPlayerCfg::instance().setMachineType(JniHelper::getMachineType().toStdString());
}

void LumoPlayerManager::setProductName() {
    GlobalPlayerCfg::instance().setProductName(JniHelper::getProductName().toStdString());
}

// ---- Start and stop of play

int LumoPlayerManager::checkPlayState(const lw::PlayDataInfo& data,
                                      const std::vector<lw::PlayDataInfo>& updateList) {
    Impl& d = *m_Impl;
    const std::int64_t now = LumoTime::getCurrentMilliseconds();
    if (!d.firstStart) {
        const std::int64_t interval = now - d.lastStartTime;
        LOG_DEBUG("internal in {}, now {}, last {}", interval, now, d.lastStartTime);
        if (now >= d.lastStartTime && interval < kStartGapMs) {
            std::lock_guard lock(d.pendingMutex);
            if (d.pendingStarts.empty() ||
                d.pendingStarts.back().first.planlistPath != data.planlistPath) {
                d.pendingStarts.emplace_back(data, updateList);
            }
            LOG_DEBUG("not stop or start time too close internal = {}", interval);
            return -1;
        }
    }
    d.firstStart = false;
    d.lastStartTime = now;
    return 0;
}

int LumoPlayerManager::startPlay(const lw::PlayDataInfo& data,
                                 const std::vector<lw::PlayDataInfo>& updateList) {
    Impl& d = *m_Impl;
    LOG_DEBUG("LumoPlayerManager::startPlay path is {} ", data.planlistPath);
    if (GlobalPlayerCfg::instance().isFixedPointPlay()) {
        LOG_DEBUG("current is state is fixed point please wait");
        return -1;
    }
    if (checkPlayState(data, updateList) == -1) {
        LOG_DEBUG("current is playing please wait");
        return -1;
    }
    lw::PlayDataInfo copy = data;
    removeRepeatMediaPath(copy);
    if (copy.planlistPath.empty()) {
        LOG_DEBUG("check play data info error {}", 2);
        return -1;
    }
    if (d.schedule != nullptr) {
        d.schedule->setPlayDataInfo(copy);
        if (!updateList.empty()) {
            d.schedule->setUpdateData(updateList);
        }
    }
    LOG_DEBUG("LumoPlayerManager begin run in child thread,planJson:{}", copy.planlistPath);
    setMemorySize();
    startMapping(true);
    return 0;
}

void LumoPlayerManager::slotTraverseSolution() {
    Impl& d = *m_Impl;
    if (d.pendingStarts.empty()) {
        return;
    }
    const bool valid = d.schedule != nullptr && d.schedule->getStartPlayVaild();
    LOG_DEBUG("start state is {}, start play vaild is {}", d.m_bStart, valid);
    if (d.m_bStart && !valid) {
        LOG_DEBUG("vtask is not create success please wait");
        return;
    }
    const auto newest = d.pendingStarts.back();
    if (startPlay(newest.first, newest.second) == 0) {
        std::lock_guard lock(d.pendingMutex);
        decltype(d.pendingStarts)().swap(d.pendingStarts);
        LOG_DEBUG("Clear the stack");
    }
}

int LumoPlayerManager::startMapping(bool state) {
    if (QObject* scene = m_Impl->m_qmlPlayer.data()) {
        scenecontract::invoke(scene, scenecontract::startMapping, Qt::AutoConnection, state);
    }
    return 0;
}

void LumoPlayerManager::slotViewCaptureFinish() {
    Impl& d = *m_Impl;
    LOG_DEBUG("slot view capture finish");
    if (d.m_NomalViewer != nullptr) {
        d.m_NomalViewer->setVisible(true);
        QMetaObject::invokeMethod(d.m_NomalViewer, "show", Qt::QueuedConnection);
    }
    setMachineType();
    setProductName();
    const GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    const std::string machine = cfg.getMachineType();
    const bool transparent = machine == ANDROID_MACHINE_TYPE_T3328 ||
                             (machine == ANDROID_MACHINE_TYPE_T312X && cfg.isSyncPlay());
    if (transparent) {
        if (d.m_NomalViewer != nullptr) {
            d.m_NomalViewer->setColor(QColor(QString::fromLatin1(kTransparent)));
        }
        d.invokeScene(scenecontract::setColor, QString::fromLatin1(kTransparent));
    } else {
        d.invokeScene(scenecontract::setColor, QString::fromLatin1(kBlack));
    }
    // The flags go up before the tree starts: the schedule thread reads the fixed-point flag
    // as it builds the tasks.
    d.m_bStart = true;
    if (d.schedule != nullptr && d.schedule->getPlayDataInfo().isFixedPoint) {
        LOG_DEBUG("start fixed point success");
        GlobalPlayerCfg::instance().setFixedPointPlay(true);
    }
    emit sigStartSchedul();
}

int LumoPlayerManager::stopPlay() {
    Impl& d = *m_Impl;
    if (d.watermarkRegistry != nullptr) {
        d.watermarkRegistry->reset();
    }
    emit sigStopSchedul();
    LOG_DEBUG("stop play.");
    LOG_DEBUG("m_Impl->m_bootData.colort is : {}", d.bootColor);
    d.invokeScene(scenecontract::setColor, QString::fromLatin1(kBlack));
    d.m_bStart = false;
    d.m_bFixedPointStart = false;
    if (GlobalPlayerCfg::instance().isFixedPointPlay()) {
        JniHelper(nullptr).updateFixedPointState(0);
        GlobalPlayerCfg::instance().setFixedPointPlay(false);
        d.savedPlayData.planlistPath.clear();
        d.savedPlayData.pluginPath.clear();
        d.savedPlayData.extraInfoPath.clear();
        d.savedPlayData.mediaPath.clear();
        d.fenceText.clear();
    }
    return 0;
}

int LumoPlayerManager::pausePlay() {
    if (m_Impl->schedule != nullptr) {
        m_Impl->schedule->pause();
    }
    return 0;
}

int LumoPlayerManager::resumePlay() {
    Impl& d = *m_Impl;
    if (GlobalPlayerCfg::instance().isSyncPlay()) {
        GlobalPlayerCfg::instance().setSpotType(SPOT_TYPE_NORMAL);
        if (d.schedule != nullptr) {
            startPlay(d.schedule->getPlayDataInfo(), {});
        }
    }
    if (d.schedule != nullptr) {
        d.schedule->resume();
    }
    return 0;
}

int LumoPlayerManager::updateMultiPart(lw::PlayDataInfo data) {
    removeRepeatMediaPath(data);
    emit sigUpdateMultiPart(data);
    return 0;
}

void LumoPlayerManager::updatePlayCache(const std::string& planJson) {
    LOG_DEBUG("LumoPlayerManager::updatePlayCache planjson {}", logExcerpt(planJson));
    try {
        m_Impl->savedPlayData = convertString2PlayDataInfo(planJson);
    } catch (const std::exception& e) {
        LOG_DEBUG("exception is {}", e.what());
    }
}

void LumoPlayerManager::setMemorySize() {
    const long size = JniHelper::getMemorySize();
    LOG_DEBUG("LumoPlayerManager setMemorySize: {}", size);
    GlobalPlayerCfg::instance().setMemorySize(static_cast<int>(size));
}

// ---- Pages, zoom, progress and sound

void LumoPlayerManager::controlPageSwitch(int nCmd) {
    emit sigcontrolPageSwitch(nCmd);
}

void LumoPlayerManager::switchPage(int index) {
    m_Impl->userPageSwitch = true;
    if (m_Impl->schedule != nullptr) {
        m_Impl->schedule->switchPage(index);
    }
}

void LumoPlayerManager::setVideoProgress(float fProgress, long time) {
    emit sigSetVideoProgress(fProgress, time);
}

int LumoPlayerManager::getVideoPosition() {
    return m_Impl->schedule != nullptr ? m_Impl->schedule->getVideoPosition() : 0;
}

QString LumoPlayerManager::getPagePlayTime() {
    return m_Impl->schedule != nullptr ? QString::fromStdString(m_Impl->schedule->getPagePlayTime())
                                       : QString();
}

void LumoPlayerManager::slotNextPageButtonClicked() {
    const int current = PlayInfo::getInstance()->getCurrentPage();
    LOG_INFO("LumoPlayerManager::slotNextPageButtonClicked curpage: {}", current);
    if (current + 1 < PlayInfo::getInstance()->getPageCount()) {
        LOG_INFO("LumoPlayerManager::slotNextPageButtonClicked move: {}", current + 1);
        switchPage(current + 1);
    }
}

void LumoPlayerManager::slotPreviousPageButtonClicked() {
    const int current = PlayInfo::getInstance()->getCurrentPage();
    LOG_INFO("LumoPlayerManager::slotPreviousPageButtonClicked curpage: {}", current);
    if (current >= 1) {
        LOG_INFO("LumoPlayerManager::slotPreviousPageButtonClicked move: {}", current - 1);
        switchPage(current - 1);
    }
}

void LumoPlayerManager::slotPageChanged(int index) {
    Impl& d = *m_Impl;
    PlayInfo* info = PlayInfo::getInstance();
    LOG_DEBUG("LumoPlayerManager::slotPageChanged");
    info->setCurrentPage(index);
    d.invokeScene(scenecontract::setPageInfo, index, info->getPageCount());
    if (!g_firstPageChange) {
        if (d.userPageSwitch) {
            d.userPageSwitch = false;
        } else if (index != 0) {
            LOG_DEBUG("not updtate progress");
        }
    }
    // Pages missing from the map count 0 ms.
    const std::map<int, qint64> times = info->getPageTimeMap();
    qint64 beforeMs = 0;
    for (int page = 0; page < index; ++page) {
        const auto it = times.find(page);
        if (it != times.end()) {
            beforeMs += it->second;
        }
    }
    const qint64 base = beforeMs / 1000;
    const auto own = times.find(index);
    if (index == d.lastPageIndex) {
        const int repeats = ++d.pageRepeatCounter;
        const int wanted = info->getPageRepeatCount(index);
        d.progressPosition = base;
        if (wanted == repeats) {
            if (index == 0 && times.size() == 1) {
                d.pageRepeatCounter = 0;
                d.progressPosition = 0;
            } else if (own != times.end()) {
                d.progressPosition = static_cast<qint64>(static_cast<float>(own->second) / 1000 +
                                                         static_cast<float>(base));
            }
        } else if (own != times.end()) {
            d.progressPosition =
                static_cast<qint64>(static_cast<float>(repeats) / static_cast<float>(wanted) *
                                        static_cast<float>(own->second) / 1000 +
                                    static_cast<float>(base));
        }
    } else {
        d.progressPosition = index == 0 ? 0 : base;
        g_firstPageChange = false;
    }
    const qint64 total = info->getTotalPlayTime();
    d.invokeScene(scenecontract::setProgramProgress,
                  PlayInfo::formatPlayTime(0, d.progressPosition) + QStringLiteral("/") +
                      PlayInfo::formatPlayTime(0, total));
    const float ratio =
        total == 0 ? 0.0F : static_cast<float>(d.progressPosition) / static_cast<float>(total);
    d.invokeScene(scenecontract::setProgress, ratio);
    if (!g_progressTimerStarted && d.progressTimer != nullptr) {
        d.progressTimer->start(kProgressMs);
        g_progressTimerStarted = true;
    }
    if (index != d.lastPageIndex) {
        d.lastPageIndex = index;
        d.pageRepeatCounter = 0;
    }
}

void LumoPlayerManager::slotProgressTimeout() {
    Impl& d = *m_Impl;
    const qint64 total = PlayInfo::getInstance()->getTotalPlayTime();
    if (total == 0) {
        return;
    }
    // The total of the solution that plays now.
    const QString totalText = PlayInfo::formatPlayTime(0, total);
    ++d.progressPosition;
    QString text;
    float ratio = 1.0F;
    if (d.progressPosition >= total) {
        text = totalText + QStringLiteral("/") + totalText;
    } else {
        text = PlayInfo::formatPlayTime(0, d.progressPosition) + QStringLiteral("/") + totalText;
        ratio = static_cast<float>(d.progressPosition) / static_cast<float>(total);
    }
    d.invokeScene(scenecontract::setProgramProgress, text);
    d.invokeScene(scenecontract::setProgress, ratio);
}

void LumoPlayerManager::slotSetPlayState(int state) {
    Impl& d = *m_Impl;
    if (state == 0) {
        if (d.progressTimer != nullptr) {
            d.progressTimer->stop();
        }
        if (d.schedule != nullptr) {
            d.schedule->pause();
        }
        return;
    }
    if (d.progressTimer != nullptr) {
        d.progressTimer->start(kProgressMs);
    }
    resumePlay();
}

void LumoPlayerManager::slotSoundChanged(int volume) {
    const float value = static_cast<float>(volume) / 100;
    ProgramBarInfo::getInstance()->setVolume(value);
    emit PlayInfo::getInstance()->volumeChanged(value);
}

void LumoPlayerManager::slotMouseWheelChanged(QString dir) {
    Impl& d = *m_Impl;
    LOG_DEBUG("LumoPlayerManager::slotMouseWheelChanged");
    if (!d.zoomBar) {
        return;
    }
    QObject* scene = d.m_qmlPlayer.data();
    float scale =
        scene != nullptr ? scene->property(scenecontract::scaleNumber.name).toFloat() : 1.0F;
    if (dir == QStringLiteral("up")) {
        scale += 0.1F;
        d.zoomPercent += 10;
        if (scale > 1.0F) {
            scale = 1.0F;
            d.zoomPercent = 100;
        }
    } else {
        scale -= 0.1F;
        d.zoomPercent -= 10;
        if (scale < d.scaleFactor) {
            scale = d.scaleFactor;
            d.zoomPercent = static_cast<int>(d.scaleFactor * 100);
        }
    }
    d.showScale(scale, d.zoomPercent);
}

void LumoPlayerManager::slotZoomInButtonClicked() {
    slotMouseWheelChanged(QStringLiteral("up"));
}

void LumoPlayerManager::slotZoomOutButtonClicked() {
    slotMouseWheelChanged(QStringLiteral("down"));
}

void LumoPlayerManager::slotOneToOneButtonClicked() {
    m_Impl->zoomPercent = 100;
    m_Impl->showScale(1.0F, m_Impl->zoomPercent);
}

void LumoPlayerManager::slotExtendButtonClicked() {
    m_Impl->zoomPercent = static_cast<int>(m_Impl->scaleFactor * 100);
    m_Impl->showScale(m_Impl->scaleFactor, m_Impl->zoomPercent);
}

void LumoPlayerManager::slotSetQuickViewVisible() {
    if (QQuickView* window = m_Impl->m_NomalViewer) {
        window->setVisible(false);
        QMetaObject::invokeMethod(window, "hide", Qt::QueuedConnection);
    }
}

// ---- Media-specification check

int LumoPlayerManager::judgeSpec(const std::string& playJson) {
    Impl& d = *m_Impl;
    setMachineType();
    lw::PlayDataInfo data;
    if (!lw::from_string(playJson, data)) {
        return 0;
    }
    removeRepeatMediaPath(data);
    // Before the player is created the manager's own flag stands in for the root's.
    return d.schedule != nullptr ? d.schedule->judgeSolutionSpec(data)
                                 : judgeSolutionSpec(data, d.needJudgeSpec);
}

void LumoPlayerManager::setNeedJudgeSpec(bool need) {
    m_Impl->needJudgeSpec = need;
    if (m_Impl->schedule != nullptr) {
        m_Impl->schedule->setNeedJudgeSpec(need);
    }
}

// ---- Boot colour, external fonts and programme-bar captions

void LumoPlayerManager::setBootBackground(const std::string& bootData) {
    LOG_DEBUG("setBootBackground : bootData is : {}", bootData);
    static const std::regex kColour("^#([A-Fa-f0-9]{6}|[A-Fa-f0-9]{3})$");
    const auto boot = readSetting<lw::BootAnimationInfo>(bootData);
    m_Impl->bootColor = std::regex_match(boot.color, kColour) ? boot.color : kBlack;
}

void LumoPlayerManager::setFontPath(const std::string& fontJson) {
    const auto fonts = readSetting<lw::ExternalFontInfoMap>(fontJson);
    if (fonts.externalFontMap.empty()) {
        LOG_DEBUG("setFontPath fontMap is empty");
        return;
    }
    FontFamilyMap& families = FontFamilyMap::instance();
    for (const lw::ExternalFontInfo& entry : fonts.externalFontMap) {
        const QString key = QString::fromStdString(entry.key);
        // A key keeps the family it got first.
        if (families.contains(key)) {
            continue;
        }
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(entry.font));
        const QStringList names = QFontDatabase::applicationFontFamilies(id);
        if (names.isEmpty()) {
            // Not registered: a later call tries the file again.
            LOG_WARN("fontfamily fileName:{} id:{} namelistsize =0", entry.font, id);
            continue;
        }
        LOG_DEBUG("fontfamily fileName:{}  id:{}  namelist.size:{} fontName:{}", entry.font, id,
                  names.size(), names.first().toStdString());
        families.insert(key, names.first());
    }
}

void LumoPlayerManager::setProgramBarInfo(const std::string& barJson) {
    const auto bar = readSetting<lw::ProgramBarInfo>(barJson);
    using Setter = void (ProgramBarInfo::*)(const QString&);
    const std::pair<const std::string*, Setter> captions[] = {
        {&bar.previousBtn, &ProgramBarInfo::setPrviousBtnText},
        {&bar.previousKeyBtn, &ProgramBarInfo::setPrviousBtnKeyText},
        {&bar.nextBtn, &ProgramBarInfo::setNextBtnText},
        {&bar.nextKeyBtn, &ProgramBarInfo::setNextBtnKeyText},
        {&bar.escBtn, &ProgramBarInfo::setEscBtnText},
        {&bar.escKeyBtn, &ProgramBarInfo::setEscBtnKeyText},
        {&bar.zoomInBtn, &ProgramBarInfo::setZoomInBtnText},
        {&bar.zoomOutBtn, &ProgramBarInfo::setZoomOutBtnText},
        {&bar.oneToOneBtn, &ProgramBarInfo::setOneToOneBtnText},
        {&bar.extendBtn, &ProgramBarInfo::setExtendBtnText},
        {&bar.pauseBtn, &ProgramBarInfo::setPauseBtnText},
        {&bar.playBtn, &ProgramBarInfo::setPlayBtnText},
        {&bar.pauseKeyBtn, &ProgramBarInfo::setPlayControlBtnkeyText},
    };
    ProgramBarInfo* info = ProgramBarInfo::getInstance();
    for (const auto& [text, setter] : captions) {
        if (!text->empty()) {
            (info->*setter)(QString::fromStdString(*text));
        }
    }
}
