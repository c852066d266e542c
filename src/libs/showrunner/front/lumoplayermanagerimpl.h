#pragma once

// The player manager's state, shared by its source files (lumoplayermanager.cpp: creation,
// window, play, pages and presentation; lumoplayermanagerfixedpoint.cpp;
// lumoplayermanagerspot.cpp). GUI thread only, except where a member says otherwise.

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <QQuickView>
#include <QThread>
#include <QTimer>

#include "node/scenecontract.h"
#include "scene/aiwatermarkregistry.h"
#include "showrunner/front/lumoplayermanager.h"

class VSchedule;

// Drops every media folder equal to the one just before it.
void removeRepeatMediaPath(lw::PlayDataInfo& data);
// A start record from JSON text; throws std::runtime_error when the text cannot be read or
// names no plan list.
lw::PlayDataInfo convertString2PlayDataInfo(const std::string& planJson);

struct LumoPlayerManager::Impl {
    QQuickView* m_NomalViewer = nullptr;
    AiWatermarkRegistry* watermarkRegistry = nullptr;
    VSchedule* schedule = nullptr;
    QTimer* heartbeatTimer = nullptr;
    QTimer* newDayTimer = nullptr;
    QTimer* pendingStartTimer = nullptr;
    std::deque<std::pair<lw::PlayDataInfo, std::vector<lw::PlayDataInfo>>> pendingStarts;
    std::mutex pendingMutex;
    QThread scheduleThread;
    bool firstStart = true;
    std::int64_t lastStartTime = 0;
    QPointer<QObject> m_qmlPlayer;
    int topMode = 3;
    QTimer* haveProgramTimer = nullptr;
    bool reapplyStacking = true;
    bool lastHaveProgram = false;
    bool preview = false;
    bool created = false;
    bool m_bStart = false;
    bool m_bFixedPointStart = false;
    lw::PlayDataInfo savedPlayData;
    lw::PlayDataInfo fixedPointPlayData;
    std::string fenceText;
    // The need-judge flag, handed to every schedule root the player makes.
    bool needJudgeSpec = false;
    // The separate spot window, while one exists.
    QQuickView* spotViewer = nullptr;
    std::string bootColor = "#000000";
    bool zoomBar = false;
    float baseScale = 1.0F;
    int zoomPercent = 100;
    QTimer* progressTimer = nullptr;
    std::int64_t progressPosition = 0;
    bool userPageSwitch = false;
    float scaleFactor = 1.0F;
    int lastPageIndex = -1;
    int pageRepeatCounter = 0;
    // The window's visibility, kept by its visibleChanged for readers on other threads.
    std::atomic<bool> windowVisible{false};

    ~Impl() {
        delete heartbeatTimer;
        delete newDayTimer;
        delete pendingStartTimer;
        delete haveProgramTimer;
        delete progressTimer;
        delete spotViewer;
        delete watermarkRegistry;
    }

    // A queued call of `function` of the scene's root with `arguments`.
    template <int N, class... Arguments>
    void invokeScene(scenecontract::Function<N> function, const Arguments&... arguments) {
        if (QObject* root = m_qmlPlayer.data()) {
            scenecontract::invoke(root, function, Qt::QueuedConnection, arguments...);
        }
    }

    void showScale(float scale, int percent) {
        invokeScene(scenecontract::setScale, scale);
        invokeScene(scenecontract::setScalePrecent, QStringLiteral("%1%").arg(percent));
    }

    // Two flag updates: the opposite hint off, then the wanted one on.
    void applyTop(bool top) {
        if (m_NomalViewer == nullptr) {
            return;
        }
        if (top) {
            m_NomalViewer->setFlag(Qt::WindowStaysOnBottomHint, false);
            m_NomalViewer->setFlag(Qt::WindowStaysOnTopHint, true);
        } else {
            m_NomalViewer->setFlag(Qt::WindowStaysOnTopHint, false);
            m_NomalViewer->setFlag(Qt::WindowStaysOnBottomHint, true);
        }
    }
};
