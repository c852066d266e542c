/*
 * Fronts the player. The constructor builds one Impl holding a window, a preview toolbar, a start
 * queue, a pulse timer, a schedule thread and the fixed-point and spot helpers, and most public
 * methods forward to one of these or to the GlobalPlayerCfg singleton. createPlayer() loads the
 * scene, has the schedule thread build the root and wires the scene's signals back here. A start
 * goes through startPlay(), which checks the fixed-point flag and the start queue, gives the root
 * its data and asks the scene to start mapping; slotViewCaptureFinish() then raises m_bStart and
 * emits sigStartSchedul. stopPlay() undoes this with sigStopSchedul, a black scene and m_bStart
 * lowered.
 */
#include "showrunner/front/lumoplayermanager.h"

#include <QColor>
#include <QQuickView>
#include <QVariant>

#include <common/commonutils.h>
#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "base/shareddefine.h"
#include "front/lumoplayermanagerimpl.h"
#include "front/presentationsettings.h"
#include "front/scenesource.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/settings/confighelper.h"
#include "scene/aiwatermarkregistry.h"
#include "scene/qmlcallqtcommon.h"
#include "scene/qmltypes.h"
#include "tree/vschedule.h"

namespace {

// The destructor's fixed wait, in milliseconds, between destroyPlayer() and ending the schedule
// thread.
constexpr int kStopWaitMs = 300;

// The colour stopPlay() gives the scene; the boot colour only colours the view in createPlayer().
const char* const kBlack = "#000000";

// Installed process-wide by the constructor: every Qt message, at any level, is formatted with its
// file, line and function and written to the debug log; a null file or function becomes an empty
// string.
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
    // A message type the switch does not list leaves the pattern empty, and an empty line is
    // logged.
    if (!pattern.isEmpty()) {
        text = pattern.arg(QString::fromUtf8(context.file ? context.file : ""))
                   .arg(context.line)
                   .arg(QString::fromUtf8(context.function ? context.function : ""))
                   .arg(message);
    }
    LOG_DEBUG("{}", text.toStdString());
}

}  // namespace

// ---- Construction, creation, teardown

LumoPlayerManager::LumoPlayerManager(QObject* parent) : QObject(parent), m_Impl(new Impl) {
    Impl& d = *m_Impl;
    LOG_DEBUG("LumoPlayerManager construct.");
    // The callbacks capture d by reference and reach the root and scene through it at call time,
    // so they see objects that createPlayer() creates later.
    d.window = new PlayerWindow(
        [&d] { return d.schedule() != nullptr && d.schedule()->checkHaveProgram(); }, this);
    d.toolBar = new PreviewToolBar([&d] { return d.window->scene(); },
                                   [this](int index) { switchPage(index); }, this);
    d.starts = new StartQueue(this);
    // Each retryDue from the queue runs slotTraverseSolution().
    connect(d.starts, &StartQueue::retryDue, this, &LumoPlayerManager::slotTraverseSolution);
    d.pulse = new PlayerPulse(this);
    connect(d.pulse, &PlayerPulse::newDayCheckDue, this, &LumoPlayerManager::slotNewDay);
    d.tree = new ScheduleThread(this);
    // One PlayControl, copied into both fixed-point and spot play, gives them in order: the root,
    // the started flag, a start (startPlay with no updates), a stop and a way to show the window.
    const PlayControl play{[&d] { return d.schedule(); }, [&d] { return d.m_bStart; },
                           [this](const lw::PlayDataInfo& data) { startPlay(data, {}); },
                           [this] { stopPlay(); }, [&d] { d.window->setVisible(true); }};
    d.fixedPoint = new FixedPointPlay(play, this);
    d.spot = new SpotPlay(play, this);
    connect(d.spot, &SpotPlay::started, this, &LumoPlayerManager::sigStartSpot);
    connect(d.spot, &SpotPlay::ended, this, &LumoPlayerManager::sigDestorySpot);
    // Needed for lw::PlayDataInfo to travel through queued signal connections.
    qRegisterMetaType<lw::PlayDataInfo>("lw::PlayDataInfo");
    registerShowrunnerQmlTypes();
    qInstallMessageHandler(customMessageHandler);
}

int LumoPlayerManager::createPlayer() {
    Impl& d = *m_Impl;
    // A second call does nothing and returns 0; only destroyPlayer() clears created.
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
    // Made once, only in preview, and handed to both the scene and the root.
    if (d.preview && d.watermarkRegistry == nullptr) {
        d.watermarkRegistry = new AiWatermarkRegistry;
    }
    QObject* scene = d.window->load(url, d.preview, d.preview ? d.watermarkRegistry : nullptr);
    // Returns 1 with nothing wired and created still false, so a later call tries again.
    if (scene == nullptr) {
        LOG_ERROR("m_Impl->m_Impl->m_qmlPlayer == nullptr");
        return 1;
    }
    QQuickView* view = d.window->view();
    view->setColor(QColor(QString::fromStdString(d.bootColor)));

    // The root is built through the schedule thread and points at the loaded scene.
    VSchedule* root = d.tree->makeRoot(scene, d.preview ? d.watermarkRegistry : nullptr);
    // Hidden until slotViewCaptureFinish() shows it at play start.
    view->hide();

    // String-based SLOT connections are checked only at run time: a renamed slot leaves the
    // connection unmade, with only Qt's warning.
    scenecontract::connect(scene, scenecontract::setQuickViewVisible, this,
                           SLOT(slotSetQuickViewVisible()));
    scenecontract::connect(scene, scenecontract::viewClose, this, SLOT(slotViewClose()));
    scenecontract::connect(scene, scenecontract::viewCaptureFinish, this,
                           SLOT(slotViewCaptureFinish()));
    if (d.preview) {
        PreviewToolBar::connectControls(scene, this);
        // UniqueConnection keeps a repeated createPlayer(), after destroyPlayer(), from connecting
        // the page signal twice.
        connect(PlayInfo::getInstance(), &PlayInfo::pageChanged, this,
                &LumoPlayerManager::slotPageChanged, Qt::UniqueConnection);
    }

    d.tree->start();
    JniHelper(nullptr).setInitState(2);

    // The heartbeat and the new-day check, then the retry of waiting starts.
    d.pulse->start();
    d.starts->startRetrying();

    LOG_DEBUG("LumoPlayerManager::createPlayer displayAttr");
    lw::DisplayAttribute display = ConfigHelper::getInstance().getScreenDisplayAttr();
    // y is forced to 1000 whatever is configured; the layout strings become ints through
    // QString::toInt, so a field that is not a number gives 0.
    display.layout.y = "1000";
    setRect(lw::LayoutRect{QString::fromStdString(display.layout.x).toInt(),
                           QString::fromStdString(display.layout.y).toInt(),
                           QString::fromStdString(display.layout.width).toInt(),
                           QString::fromStdString(display.layout.height).toInt()});

    d.window->armStacking();
    // Set only after every step above has run.
    d.created = true;
    root->setPreview(d.preview);
    d.toolBar->armProgress();
    return 0;
}

// Deletes nothing: timers and retries stop and sigDestorySchedule asks the schedule to wind down.
// The window, root and thread stay for the destructor or for a new createPlayer().
int LumoPlayerManager::destroyPlayer() {
    Impl& d = *m_Impl;
    LOG_INFO("LumoPlayerManager destroyPlayer");
    d.pulse->stop();
    d.starts->stopRetrying();
    emit sigDestorySchedule();
    d.created = false;
    return 0;
}

LumoPlayerManager::~LumoPlayerManager() {
    Impl& d = *m_Impl;
    LOG_DEBUG("LumoPlayerManager deconstruct start");
    d.window->stopStacking();
    d.toolBar->stopProgress();
    destroyPlayer();
    // A fixed 300 ms pause after sigDestorySchedule, before the thread is ended.
    sleepMS(kStopWaitMs);
    // The thread ends and the root goes.
    d.tree->end();
    // The windows go after the root that points at their scene (the spot window later, with
    // the manager's children).
    d.window->deleteView();
    LOG_DEBUG("LumoPlayerManager deconstruct end");
    // Deleted last, since every step above reaches its helpers through it.
    delete m_Impl;
}

void LumoPlayerManager::slotHeartbeatTimerOut() {
    PlayerPulse::heartbeat();
}

// ---- Window placement, stacking, visibility, settings

void LumoPlayerManager::setRect(const lw::LayoutRect& rect) {
    // In preview the window is placed together with the toolbar.
    if (m_Impl->preview) {
        m_Impl->window->placePreview(rect, *m_Impl->toolBar);
    } else {
        m_Impl->window->place(rect);
    }
}

void LumoPlayerManager::setTitle(const std::string& title) {
    m_Impl->window->setTitle(QString::fromStdString(title));
}

void LumoPlayerManager::setRightMenuContent(const std::string& text) {
    QmlCallQtCommon::setRightMenuContent(text);
}

void LumoPlayerManager::setTop(bool top) {
    m_Impl->window->applyTop(top);
}

void LumoPlayerManager::setTopType(std::string type) {
    m_Impl->window->setTopType(type);
}

void LumoPlayerManager::slotHaveProgramTimerOut() {
    m_Impl->window->haveProgramTick();
}

void LumoPlayerManager::setVisible(bool visible) {
    m_Impl->window->setVisible(visible);
}

bool LumoPlayerManager::getVisible() const {
    return m_Impl->window->isVisible();
}

void LumoPlayerManager::slotViewClose() {
    m_Impl->window->postClose();
}

// The callback is not kept; the call only logs.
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
    // Preview can be switched on in m_Impl but not off, while the global setting follows the
    // argument; createPlayer() reads m_Impl->preview, so this call must come before it.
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
    // 0 when the start queue admits the request, -1 otherwise; startPlay() relies on this.
    return m_Impl->starts->admit(data, updateList) ? 0 : -1;
}

int LumoPlayerManager::startPlay(const lw::PlayDataInfo& data,
                                 const std::vector<lw::PlayDataInfo>& updateList) {
    Impl& d = *m_Impl;
    LOG_DEBUG("LumoPlayerManager::startPlay path is {} ", data.planlistPath);
    // Refused while the fixed-point flag is up; FixedPointPlay lowers the flag before each start
    // it makes.
    if (GlobalPlayerCfg::instance().isFixedPointPlay()) {
        LOG_DEBUG("current is state is fixed point please wait");
        return -1;
    }
    if (checkPlayState(data, updateList) == -1) {
        LOG_DEBUG("current is playing please wait");
        return -1;
    }
    // Works on a copy, so the caller's data keeps its repeated media paths; an empty plan path
    // after deduplication means -1.
    lw::PlayDataInfo copy = data;
    removeRepeatMediaPath(copy);
    if (copy.planlistPath.empty()) {
        LOG_DEBUG("check play data info error {}", 2);
        return -1;
    }
    // Without a root the call still starts mapping and returns 0; an empty update list leaves the
    // root's earlier update data in place.
    if (d.schedule() != nullptr) {
        d.schedule()->setPlayDataInfo(copy);
        if (!updateList.empty()) {
            d.schedule()->setUpdateData(updateList);
        }
    }
    LOG_DEBUG("LumoPlayerManager begin run in child thread,planJson:{}", copy.planlistPath);
    // The memory size is refreshed from the platform on every accepted start.
    setMemorySize();
    // m_bStart is not raised here but in slotViewCaptureFinish().
    startMapping(true);
    return 0;
}

void LumoPlayerManager::slotTraverseSolution() {
    Impl& d = *m_Impl;
    // The newest waiting request is tried; the lambda reports whether it started.
    d.starts->retryNewest([this, &d](const StartQueue::Request& newest) {
        const bool valid = d.schedule() != nullptr && d.schedule()->getStartPlayVaild();
        LOG_DEBUG("start state is {}, start play vaild is {}", d.m_bStart, valid);
        // Play is marked started but the root's start is not yet valid, so this request is held
        // back.
        if (d.m_bStart && !valid) {
            LOG_DEBUG("vtask is not create success please wait");
            return false;
        }
        return startPlay(newest.data, newest.updates) == 0;
    });
}

int LumoPlayerManager::startMapping(bool state) {
    if (QObject* scene = m_Impl->window->scene()) {
        // AutoConnection calls the scene directly from the GUI thread; without a scene nothing
        // happens and 0 is still returned.
        scenecontract::invoke(scene, scenecontract::startMapping, Qt::AutoConnection, state);
    }
    return 0;
}

void LumoPlayerManager::slotViewCaptureFinish() {
    Impl& d = *m_Impl;
    LOG_DEBUG("slot view capture finish");
    // Shows the window and refreshes the machine and product names on each start.
    d.window->setVisible(true);
    setMachineType();
    setProductName();
    d.window->colourForPlay();
    // The flags go up before the tree starts: the schedule thread reads the fixed-point flag
    // as it builds the tasks.
    d.m_bStart = true;
    // Only data armed by FixedPointPlay::arm() carries isFixedPoint, so a normal programme leaves
    // the flag down.
    if (d.schedule() != nullptr && d.schedule()->getPlayDataInfo().isFixedPoint) {
        LOG_DEBUG("start fixed point success");
        GlobalPlayerCfg::instance().setFixedPointPlay(true);
    }
    emit sigStartSchedul();
}

int LumoPlayerManager::stopPlay() {
    Impl& d = *m_Impl;
    // The registry exists only in preview.
    if (d.watermarkRegistry != nullptr) {
        d.watermarkRegistry->reset();
    }
    emit sigStopSchedul();
    LOG_DEBUG("stop play.");
    LOG_DEBUG("m_Impl->m_bootData.colort is : {}", d.bootColor);
    // Black rather than the boot colour, which is only logged here.
    d.invokeScene(scenecontract::setColor, QString::fromLatin1(kBlack));
    d.m_bStart = false;
    // Told last: it disarms fixed-point play and, if the flag is still up, lowers it and forgets
    // the saved programme.
    d.fixedPoint->playStopped();
    return 0;
}

int LumoPlayerManager::pausePlay() {
    if (m_Impl->schedule() != nullptr) {
        m_Impl->schedule()->pause();
    }
    return 0;
}

int LumoPlayerManager::resumePlay() {
    Impl& d = *m_Impl;
    // Sync play restarts the root's current programme from its own data, with the spot type set
    // back to normal, before the resume. startPlay() may refuse, e.g. while the fixed-point flag
    // is up, and the resume happens regardless.
    if (GlobalPlayerCfg::instance().isSyncPlay()) {
        GlobalPlayerCfg::instance().setSpotType(SPOT_TYPE_NORMAL);
        if (d.schedule() != nullptr) {
            startPlay(d.schedule()->getPlayDataInfo(), {});
        }
    }
    if (d.schedule() != nullptr) {
        d.schedule()->resume();
    }
    return 0;
}

int LumoPlayerManager::updateMultiPart(lw::PlayDataInfo data) {
    // data is taken by value so it can be deduplicated before the signal.
    removeRepeatMediaPath(data);
    emit sigUpdateMultiPart(data);
    return 0;
}

void LumoPlayerManager::updatePlayCache(const std::string& planJson) {
    m_Impl->fixedPoint->saveNormal(planJson);
}

void LumoPlayerManager::setMemorySize() {
    const long size = JniHelper::getMemorySize();
    LOG_DEBUG("LumoPlayerManager setMemorySize: {}", size);
    // The platform's long is narrowed to int for the config.
    GlobalPlayerCfg::instance().setMemorySize(static_cast<int>(size));
}

// ---- Fixed-point play, the new day and urgent spots

void LumoPlayerManager::startFixedPointPlay(const std::string& planJson) {
    m_Impl->fixedPoint->arm(planJson);
}

int LumoPlayerManager::setCanPlayGeofence(const std::string& customIdList) {
    return m_Impl->fixedPoint->setFences(customIdList);
}

void LumoPlayerManager::stopFixedPointPlay() {
    m_Impl->fixedPoint->disarm();
}

// Always 0, whatever the list held.
int LumoPlayerManager::insertGeofenceList(const lw::CustomIDInfo& info) {
    m_Impl->fixedPoint->insertFences(info);
    return 0;
}

void LumoPlayerManager::updateFixedPointContent(const lw::PlayDataInfo& data) {
    m_Impl->fixedPoint->handFencesOn(data);
}

void LumoPlayerManager::slotNewDay() {
    Impl& d = *m_Impl;
    // The fixed-point resend runs first, on its own conditions.
    d.fixedPoint->newDay();
    // Sync play on a new day, with play started, restarts the root's current programme;
    // startPlay() refuses it while the fixed-point flag is up.
    if (GlobalPlayerCfg::instance().isSyncPlay() && PlayerPulse::isNewDay() && d.m_bStart) {
        LOG_DEBUG("restart sync play");
        if (d.schedule() != nullptr) {
            startPlay(d.schedule()->getPlayDataInfo(), {});
        }
    }
}

int LumoPlayerManager::startSpot(const lw::PlayDataInfo& data) {
    return m_Impl->spot->start(data);
}

int LumoPlayerManager::deleteSpot() {
    m_Impl->spot->end();
    return 0;
}

void LumoPlayerManager::slotReadyCreateSpotView(QString jsonData) {
    // sigCreateSpotEnd goes out only when buildWindow() returns a root object, and carries that
    // object's name.
    if (QObject* root = m_Impl->spot->buildWindow(jsonData)) {
        emit sigCreateSpotEnd(root, root->objectName());
    }
}

void LumoPlayerManager::slotSetSpotViewBackground(QString backcolor) {
    m_Impl->spot->setWindowBackground(backcolor);
}

void LumoPlayerManager::slotDestroySpot() {
    LOG_DEBUG("destroy spot quickview");
    m_Impl->spot->removeWindow();
}

// ---- Pages, zoom, progress and sound (the preview's programme bar)

void LumoPlayerManager::controlPageSwitch(int nCmd) {
    emit sigcontrolPageSwitch(nCmd);
}

void LumoPlayerManager::switchPage(int index) {
    // Noted as a user switch before the root switches the page.
    m_Impl->toolBar->noteUserPageSwitch();
    if (m_Impl->schedule() != nullptr) {
        m_Impl->schedule()->switchPage(index);
    }
}

void LumoPlayerManager::setVideoProgress(float fProgress, long time) {
    emit sigSetVideoProgress(fProgress, time);
}

int LumoPlayerManager::getVideoPosition() {
    // 0 without a root.
    return m_Impl->schedule() != nullptr ? m_Impl->schedule()->getVideoPosition() : 0;
}

QString LumoPlayerManager::getPagePlayTime() {
    // An empty string without a root.
    return m_Impl->schedule() != nullptr
               ? QString::fromStdString(m_Impl->schedule()->getPagePlayTime())
               : QString();
}

void LumoPlayerManager::slotNextPageButtonClicked() {
    m_Impl->toolBar->nextPage();
}

void LumoPlayerManager::slotPreviousPageButtonClicked() {
    m_Impl->toolBar->previousPage();
}

void LumoPlayerManager::slotPageChanged(int index) {
    m_Impl->toolBar->pageChanged(index);
}

void LumoPlayerManager::slotProgressTimeout() {
    m_Impl->toolBar->progressTick();
}

void LumoPlayerManager::slotSetPlayState(int state) {
    Impl& d = *m_Impl;
    // Non-zero resumes, which in sync play restarts the programme; zero only pauses the root.
    d.toolBar->setPlaying(state != 0);
    if (state != 0) {
        resumePlay();
    } else if (d.schedule() != nullptr) {
        d.schedule()->pause();
    }
}

void LumoPlayerManager::slotSoundChanged(int volume) {
    PreviewToolBar::setVolume(volume);
}

void LumoPlayerManager::slotMouseWheelChanged(QString dir) {
    m_Impl->toolBar->zoom(dir);
}

void LumoPlayerManager::slotZoomInButtonClicked() {
    // The same zoom step as the mouse wheel, with a fixed direction.
    m_Impl->toolBar->zoom(QStringLiteral("up"));
}

void LumoPlayerManager::slotZoomOutButtonClicked() {
    m_Impl->toolBar->zoom(QStringLiteral("down"));
}

void LumoPlayerManager::slotOneToOneButtonClicked() {
    m_Impl->toolBar->zoomToOne();
}

void LumoPlayerManager::slotExtendButtonClicked() {
    m_Impl->toolBar->zoomToFit();
}

void LumoPlayerManager::slotSetQuickViewVisible() {
    // This scene signal hides the window.
    m_Impl->window->setVisible(false);
}

// ---- Media-specification check

int LumoPlayerManager::judgeSpec(const std::string& playJson) {
    setMachineType();
    lw::PlayDataInfo data;
    // Unreadable JSON returns 0 without asking the schedule thread.
    if (!lw::from_string(playJson, data)) {
        return 0;
    }
    // Deduplicated as startPlay() does, before the check.
    removeRepeatMediaPath(data);
    return m_Impl->tree->judgeSpec(data);
}

void LumoPlayerManager::setNeedJudgeSpec(bool need) {
    m_Impl->tree->setNeedJudgeSpec(need);
}

// ---- Boot colour, external fonts and programme-bar captions

void LumoPlayerManager::setBootBackground(const std::string& bootData) {
    LOG_DEBUG("setBootBackground : bootData is : {}", bootData);
    // Kept for createPlayer(), which colours the view with it, so it takes effect only when set
    // before that call.
    m_Impl->bootColor = presentation::bootColour(bootData);
}

void LumoPlayerManager::setFontPath(const std::string& fontJson) {
    presentation::loadExternalFonts(fontJson);
}

void LumoPlayerManager::setProgramBarInfo(const std::string& barJson) {
    presentation::setProgramBarCaptions(barJson);
}
