/*
 * Drives the preview's programme bar in the scene: zoom limits come from the fit, page buttons go
 * through the switchPage callback, and progress text and ratio come from PlayInfo's page times.
 * The progress timer adds one second per tick on top of the position set by pageChanged. The timer
 * and play-state changes only act after armProgress. Two process-wide flags make the first-page
 * and first-timer handling happen once per process.
 */
#include "front/previewtoolbar.h"

#include <atomic>
#include <map>
#include <utility>

#include <QRect>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <common/spdlogger.h>

#include "base/playinfo.h"
#include "nwquickitem/programbarinfo.h"
#include "showrunner/base/playdatainfo.h"
#include "showrunner/front/lumoplayermanager.h"

namespace {

// One progress tick equals one second added to the position.
constexpr int kProgressMs = 1000;
// The programme bar below the preview area.
constexpr int kProgramBarHeight = 60;

// Process-wide: true until the first page change of the process was handled, and whether a
// page change has started the progress timer yet.
std::atomic<bool> g_firstPageChange{true};
// Once set, no page change starts the timer again; only setPlaying does.
std::atomic<bool> g_progressTimerStarted{false};

}  // namespace

PreviewToolBar::PreviewToolBar(std::function<QObject*()> sceneRoot,
                               std::function<void(int)> switchPage, QObject* parent)
    : QObject(parent),
      m_sceneRoot(std::move(sceneRoot)),
      m_switchPage(std::move(switchPage)),
      m_progressTimer(new QTimer(this)) {
    connect(m_progressTimer, &QTimer::timeout, this, &PreviewToolBar::progressTick);
}

void PreviewToolBar::showScale(float scale, int percent) {
    invokeScene(scenecontract::setScale, scale);
    // A percent of 50 shows as "50%".
    invokeScene(scenecontract::setScalePrecent, QStringLiteral("%1%").arg(percent));
}

// ---- The programme in the preview area, and its zoom

PreviewFit PreviewToolBar::fitProgramme(const QRect& avail, const lw::LayoutRect& programme) {
    // The bar's 60 pixels come off the bottom: 1080 available gives an area 1020 high.
    const QRect area(avail.x(), avail.y(), avail.width(), avail.height() - kProgramBarHeight);
    const PreviewFit fit = ::fitProgramme(area, programme.width, programme.height);
    // Only a scaled fit replaces the factor, base scale and percent; a full-size fit leaves them
    // as they were.
    m_zoomBar = fit.scaled;
    if (fit.scaled) {
        m_scaleFactor = fit.scaleFactor;
        m_baseScale = 1.0F;
        m_zoomPercent = fit.zoomPercent;
    }
    invokeScene(scenecontract::setZoomBarEnable, m_zoomBar);
    // The offset centres the programme at its own size above the bar and can be negative. For a
    // 3840x1080 programme on a 1920x1080 screen it is (-960, -30).
    invokeScene(scenecontract::setPlayRect,
                static_cast<float>((avail.width() - programme.width) * 0.5),
                static_cast<float>((avail.height() - programme.height - kProgramBarHeight) * 0.5),
                programme.width, programme.height);
    showScale(m_scaleFactor, static_cast<int>(m_scaleFactor * 100));
    return fit;
}

void PreviewToolBar::zoom(const QString& direction) {
    LOG_DEBUG("LumoPlayerManager::slotMouseWheelChanged");
    // Zoom works only when the fit had to scale down.
    if (!m_zoomBar) {
        return;
    }
    QObject* scene = m_sceneRoot();
    // The current scale is read back from the scene, with 1 used when there is no scene.
    float scale =
        scene != nullptr ? scene->property(scenecontract::scaleNumber.name).toFloat() : 1.0F;
    // Steps are 0.1 and 10%, clamped between the fit factor and 1. With factor 0.5 and scene scale
    // 0.55, a step down gives 0.45, which clamps to 0.5 and 50%.
    if (direction == QStringLiteral("up")) {
        scale += 0.1F;
        m_zoomPercent += 10;
        if (scale > 1.0F) {
            scale = 1.0F;
            m_zoomPercent = 100;
        }
    } else {
        scale -= 0.1F;
        m_zoomPercent -= 10;
        if (scale < m_scaleFactor) {
            scale = m_scaleFactor;
            m_zoomPercent = static_cast<int>(m_scaleFactor * 100);
        }
    }
    showScale(scale, m_zoomPercent);
}

// Unlike zoom, these two act even when the zoom bar is off.
void PreviewToolBar::zoomToOne() {
    m_zoomPercent = 100;
    showScale(1.0F, m_zoomPercent);
}

void PreviewToolBar::zoomToFit() {
    m_zoomPercent = static_cast<int>(m_scaleFactor * 100);
    showScale(m_scaleFactor, m_zoomPercent);
}

// ---- Pages and progress

void PreviewToolBar::nextPage() {
    const int current = PlayInfo::getInstance()->getCurrentPage();
    LOG_INFO("LumoPlayerManager::slotNextPageButtonClicked curpage: {}", current);
    // With 3 pages and page 2 current, nothing happens.
    if (current + 1 < PlayInfo::getInstance()->getPageCount()) {
        LOG_INFO("LumoPlayerManager::slotNextPageButtonClicked move: {}", current + 1);
        m_switchPage(current + 1);
    }
}

void PreviewToolBar::previousPage() {
    const int current = PlayInfo::getInstance()->getCurrentPage();
    LOG_INFO("LumoPlayerManager::slotPreviousPageButtonClicked curpage: {}", current);
    if (current >= 1) {
        LOG_INFO("LumoPlayerManager::slotPreviousPageButtonClicked move: {}", current - 1);
        m_switchPage(current - 1);
    }
}

void PreviewToolBar::noteUserPageSwitch() {
    // Consumed by the next page change after the first of the process.
    m_userPageSwitch = true;
}

void PreviewToolBar::pageChanged(int index) {
    PlayInfo* info = PlayInfo::getInstance();
    LOG_DEBUG("LumoPlayerManager::slotPageChanged");
    info->setCurrentPage(index);
    invokeScene(scenecontract::setPageInfo, index, info->getPageCount());
    // This block only clears a pending user switch or logs; neither branch changes the progress
    // computed below.
    if (!g_firstPageChange) {
        if (m_userPageSwitch) {
            m_userPageSwitch = false;
        } else if (index != 0) {
            LOG_DEBUG("not updtate progress");
        }
    }
    // Pages missing from the map count 0 ms.
    const std::map<int, qint64> times = info->getPageTimeMap();
    qint64 beforeMs = 0;
    // This sums the earlier pages' times. With page 0 at 10000 ms and page 1 at 5000 ms, index 2
    // gives 15000 ms, so the base is 15 s.
    for (int page = 0; page < index; ++page) {
        const auto it = times.find(page);
        if (it != times.end()) {
            beforeMs += it->second;
        }
    }
    const qint64 base = beforeMs / 1000;
    const auto own = times.find(index);
    // The same page again counts as one more repeat of it.
    if (index == m_lastPageIndex) {
        const int repeats = ++m_pageRepeatCounter;
        const int wanted = info->getPageRepeatCount(index);
        m_progressPosition = base;
        // All repeats done: a programme with only page 0 starts over at 0. Otherwise the position
        // is the end of the page; a base of 15 and 8000 ms give 23.
        if (wanted == repeats) {
            if (index == 0 && times.size() == 1) {
                m_pageRepeatCounter = 0;
                m_progressPosition = 0;
            } else if (own != times.end()) {
                m_progressPosition = static_cast<qint64>(static_cast<float>(own->second) / 1000 +
                                                         static_cast<float>(base));
            }
        } else if (own != times.end()) {
            // Partway through: with 1 of 4 repeats, 8000 ms and a base of 15, the position is 2 +
            // 15 = 17.
            m_progressPosition =
                static_cast<qint64>(static_cast<float>(repeats) / static_cast<float>(wanted) *
                                        static_cast<float>(own->second) / 1000 +
                                    static_cast<float>(base));
        }
    } else {
        // A new page starts at its base, and page 0 starts at 0. The first-page flag is cleared
        // only here.
        m_progressPosition = index == 0 ? 0 : base;
        g_firstPageChange = false;
    }
    const qint64 total = info->getTotalPlayTime();
    invokeScene(scenecontract::setProgramProgress, PlayInfo::formatPlayTime(0, m_progressPosition) +
                                                       QStringLiteral("/") +
                                                       PlayInfo::formatPlayTime(0, total));
    const float ratio =
        total == 0 ? 0.0F : static_cast<float>(m_progressPosition) / static_cast<float>(total);
    invokeScene(scenecontract::setProgress, ratio);
    // The timer is started by at most one page change per process, and only once progress is
    // armed.
    if (!g_progressTimerStarted && m_progressArmed) {
        m_progressTimer->start(kProgressMs);
        g_progressTimerStarted = true;
    }
    // The last page and the counter update after the progress, so the repeat test above compares
    // against the previous page.
    if (index != m_lastPageIndex) {
        m_lastPageIndex = index;
        m_pageRepeatCounter = 0;
    }
}

void PreviewToolBar::progressTick() {
    const qint64 total = PlayInfo::getInstance()->getTotalPlayTime();
    // A total of 0 leaves the position where it was.
    if (total == 0) {
        return;
    }
    // The total of the solution that plays now.
    const QString totalText = PlayInfo::formatPlayTime(0, total);
    ++m_progressPosition;
    QString text;
    float ratio = 1.0F;
    // At or past the total, the text shows total/total and the ratio stays 1.
    if (m_progressPosition >= total) {
        text = totalText + QStringLiteral("/") + totalText;
    } else {
        text = PlayInfo::formatPlayTime(0, m_progressPosition) + QStringLiteral("/") + totalText;
        ratio = static_cast<float>(m_progressPosition) / static_cast<float>(total);
    }
    invokeScene(scenecontract::setProgramProgress, text);
    invokeScene(scenecontract::setProgress, ratio);
}

void PreviewToolBar::armProgress() {
    // Arming stops any earlier run and lets page changes and setPlaying start the timer.
    m_progressTimer->stop();
    m_progressArmed = true;
}

void PreviewToolBar::setPlaying(bool playing) {
    // Before arming, play-state changes do nothing.
    if (!m_progressArmed) {
        return;
    }
    if (playing) {
        m_progressTimer->start(kProgressMs);
    } else {
        m_progressTimer->stop();
    }
}

void PreviewToolBar::stopProgress() {
    m_progressTimer->stop();
}

// ---- Sound

void PreviewToolBar::setVolume(int volume) {
    // A volume of 75 becomes 0.75, which goes to the bar's info and to PlayInfo's listeners.
    const float value = static_cast<float>(volume) / 100;
    ProgramBarInfo::getInstance()->setVolume(value);
    emit PlayInfo::getInstance()->volumeChanged(value);
}

void PreviewToolBar::connectControls(QObject* scene, LumoPlayerManager* manager) {
    // String-based SLOT connections are checked only at run time, so a renamed slot on the manager
    // breaks the connection without a compile error.
    scenecontract::connect(scene, scenecontract::nextPageButtonClicked, manager,
                           SLOT(slotNextPageButtonClicked()));
    scenecontract::connect(scene, scenecontract::previousButtonClicked, manager,
                           SLOT(slotPreviousPageButtonClicked()));
    scenecontract::connect(scene, scenecontract::zoomInButtonClicked, manager,
                           SLOT(slotZoomInButtonClicked()));
    scenecontract::connect(scene, scenecontract::zoomOutButtonClicked, manager,
                           SLOT(slotZoomOutButtonClicked()));
    scenecontract::connect(scene, scenecontract::onetooneButtonClicked, manager,
                           SLOT(slotOneToOneButtonClicked()));
    scenecontract::connect(scene, scenecontract::extendButtonClicked, manager,
                           SLOT(slotExtendButtonClicked()));
    scenecontract::connect(scene, scenecontract::setPlayState, manager,
                           SLOT(slotSetPlayState(int)));
    scenecontract::connect(scene, scenecontract::soundChanged, manager,
                           SLOT(slotSoundChanged(int)));
}
