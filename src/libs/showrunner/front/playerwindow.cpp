/*
 * Holds the one QQuickView that shows the scene and keeps a guarded pointer to its root. A new
 * view replaces the old one on each load. Placement writes the window's rectangle into the
 * process-wide configuration as well as onto the view. Stacking is either fixed at once or, in
 * mode 2, driven by a once-a-second timer that asks the haveProgram callback. The timer only runs
 * once armStacking has been called.
 */
#include "front/playerwindow.h"

#include <cstdint>
#include <utility>

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTimer>

#include <common/spdlogger.h>

#include "base/globalplayercfg.h"
#include "base/shareddefine.h"
#include "front/previewtoolbar.h"
#include "front/scenecall.h"
#include "front/scenecontext.h"
#include "node/scenecontract.h"
#include "playerbase/jsonserializer/kit/enumnames.h"
#include "scene/aiwatermarkregistry.h"
#include "showrunner/front/lumoplayermanager.h"

namespace {

// The period of the have-program check in mode 2.
constexpr int kHaveProgramMs = 1000;

// QColor reads eight hex digits as #AARRGGBB, so this colour has zero alpha.
const char* const kTransparent = "#00000000";

}  // namespace

PlayerWindow::PlayerWindow(std::function<bool()> haveProgram, QObject* parent)
    : QObject(parent), m_haveProgram(std::move(haveProgram)), m_haveProgramTimer(new QTimer(this)) {
    connect(m_haveProgramTimer, &QTimer::timeout, this, &PlayerWindow::haveProgramTick);
}

PlayerWindow::~PlayerWindow() {
    deleteView();
}

QObject* PlayerWindow::load(const QUrl& url, bool preview, AiWatermarkRegistry* registry) {
    // Whichever way the old view goes, m_view is overwritten just below, so nothing here points at
    // it afterwards.
    if (m_view != nullptr) {
        if (m_view->rootObject() == nullptr) {
            delete m_view;
        } else {
            m_view->deleteLater();
        }
    }
    m_view = new QQuickView;
    // Keeps the atomic copy that isVisible reads from other threads; the connection ends with the
    // view, its sender.
    connect(m_view, &QWindow::visibleChanged, this, [this](bool visible) { m_visible = visible; });
    // Context properties are set before setSource so that the scene can see them while it is being
    // created.
    setSceneContextProperties(m_view->rootContext(), m_view, registry);
    m_view->setSource(url);
    // A QPointer, so scene() turns null by itself once the root item is destroyed with its view.
    m_scene = static_cast<QObject*>(m_view->rootObject());
    // In preview the view is a top-level frameless window; otherwise it is a frameless sub-window.
    m_view->setFlags(preview ? (Qt::Window | Qt::FramelessWindowHint)
                             : (Qt::SubWindow | Qt::FramelessWindowHint));
    return m_scene.data();
}

// Unlike load, this deletes at once; m_scene clears itself as the root item goes.
void PlayerWindow::deleteView() {
    delete m_view;
    m_view = nullptr;
}

// ---- Placement

void PlayerWindow::place(const lw::LayoutRect& rect) {
    const auto usable = [](int size) {
        return size >= 1 && size <= LumoPlayerManager::kMaxWindowSize;
    };
    // A refused rectangle changes neither the view nor the configuration.
    if (!usable(rect.width) || !usable(rect.height)) {
        LOG_WARN(
            "setRect refused: a window of {}x{} (at {},{}); width and height must be "
            "1 to {}",
            rect.width, rect.height, rect.x, rect.y, LumoPlayerManager::kMaxWindowSize);
        return;
    }
    GlobalPlayerCfg::instance().setRect(rect);
    LOG_DEBUG("setRect, m_Impl->m_NomalViewer:{:x}. {},{},{},{}",
              reinterpret_cast<std::uintptr_t>(m_view), rect.x, rect.y, rect.width, rect.height);
    if (m_view != nullptr) {
        m_view->setGeometry(rect.x, rect.y, rect.width, rect.height);
    }
    // The root item is resized with the view so that it keeps filling the window.
    if (QObject* scene = m_scene.data()) {
        scene->setProperty("height", rect.height);
        scene->setProperty("width", rect.width);
    }
}

void PlayerWindow::placePreview(const lw::LayoutRect& programme, PreviewToolBar& bar) {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen or a view, nothing is changed, not even the configuration.
    if (screen == nullptr || m_view == nullptr) {
        return;
    }
    const QRect avail = screen->availableGeometry();
    if (QObject* scene = m_scene.data()) {
        scene->setProperty("x", 0);
        scene->setProperty("y", 0);
        scene->setProperty("width", avail.width());
        scene->setProperty("height", avail.height());
        scene->setProperty(scenecontract::showProgramBar.name, true);
    }
    // The bar computes the fit and pushes zoom and play rectangle to the scene. With 1920x1080
    // available and a 1280x720 programme, the area is 1920x1020 and the placement is (320, 150,
    // 1280, 720), which goes to the configuration in place of the programme's own rectangle.
    const PreviewFit fit = bar.fitProgramme(avail, programme);
    m_view->setGeometry(0, 0, avail.width(), avail.height());
    GlobalPlayerCfg::instance().setRect(lw::LayoutRect{
        fit.placement.x(), fit.placement.y(), fit.placement.width(), fit.placement.height()});
}

void PlayerWindow::setTitle(const QString& title) {
    if (m_view != nullptr) {
        m_view->setTitle(title);
    }
    if (QObject* scene = m_scene.data()) {
        scene->setProperty(scenecontract::titleString.name, title);
    }
}

// ---- Stacking

// Two flag updates: the opposite hint off, then the wanted one on.
void PlayerWindow::applyTop(bool top) {
    if (m_view == nullptr) {
        return;
    }
    // The old hint is cleared before the new one is set, so both hints are never on together.
    if (top) {
        m_view->setFlag(Qt::WindowStaysOnBottomHint, false);
        m_view->setFlag(Qt::WindowStaysOnTopHint, true);
    } else {
        m_view->setFlag(Qt::WindowStaysOnTopHint, false);
        m_view->setFlag(Qt::WindowStaysOnBottomHint, true);
    }
}

void PlayerWindow::setTopType(const std::string& type) {
    const int index = GetEnumIndex(TopTypeNames, type);
    LOG_DEBUG("LumoPlayerManager::setTopType:{}", type);
    switch (index) {
        // Fixed modes stop the have-program timer and apply the hint at once. They also mark the
        // hints for reapplying, so a later switch to mode 2 applies them on its first tick even
        // when the have-program answer has not changed.
        case 0:
        case 1:
            m_reapplyStacking = true;
            m_haveProgramTimer->stop();
            applyTop(index == 0);
            m_topMode = index;
            break;
        // Nothing is applied here; the first tick comes a second later. Before armStacking, mode 2
        // is recorded but no timer runs.
        case 2:
            if (m_stackingArmed) {
                m_haveProgramTimer->start(kHaveProgramMs);
            }
            m_topMode = 2;
            break;
        // An unknown index leaves both the mode and the stacking as they were.
        default:
            break;
    }
}

void PlayerWindow::haveProgramTick() {
    const bool have = m_haveProgram();
    // Hints change only on a change or when a reapply is pending. Suppose the last answer was
    // false and this one is true: the window goes on top. On the next tick, if the answer is again
    // true, nothing is done.
    if (m_reapplyStacking || have != m_lastHaveProgram) {
        applyTop(have);
        m_lastHaveProgram = have;
        m_reapplyStacking = false;
    }
}

// A mode 2 chosen before arming still has no ticks after this; they begin only when setTopType
// selects mode 2 again.
void PlayerWindow::armStacking() {
    m_haveProgramTimer->stop();
    m_stackingArmed = true;
}

void PlayerWindow::stopStacking() {
    m_haveProgramTimer->stop();
}

// ---- Visibility

void PlayerWindow::setVisible(bool visible) {
    if (m_view == nullptr) {
        return;
    }
    m_view->setVisible(visible);
    // The queued call repeats the change once the current events are done.
    QMetaObject::invokeMethod(m_view, visible ? &QWindow::show : &QWindow::hide,
                              Qt::QueuedConnection);
}

void PlayerWindow::postClose() {
    LOG_DEBUG("slot view close, post close event");
    if (m_view != nullptr) {
        // Qt takes ownership of a posted event; the view handles the close later in the event
        // loop.
        QCoreApplication::postEvent(m_view, new QEvent(QEvent::Close));
    }
}

// ---- Colours

void PlayerWindow::colourForPlay() {
    const GlobalPlayerCfg& cfg = GlobalPlayerCfg::instance();
    const std::string machine = cfg.getMachineType();
    // On rk3328 transparency applies always; on rk312x it applies only in synchronised play.
    const bool transparent = machine == ANDROID_MACHINE_TYPE_T3328 ||
                             (machine == ANDROID_MACHINE_TYPE_T312X && cfg.isSyncPlay());
    if (transparent) {
        if (m_view != nullptr) {
            m_view->setColor(QColor(QString::fromLatin1(kTransparent)));
        }
        invokeSceneFunction(scene(), scenecontract::setColor, QString::fromLatin1(kTransparent));
    } else {
        // Only the scene is set black; the view's own colour keeps whatever it had before.
        invokeSceneFunction(scene(), scenecontract::setColor, QStringLiteral("#000000"));
    }
}
