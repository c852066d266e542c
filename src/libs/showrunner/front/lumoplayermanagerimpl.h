#pragma once

// The player manager's state, shared by its source files (lumoplayermanager.cpp: creation,
// play, pages and settings; lumoplayermanagerfixedpoint.cpp; lumoplayermanagerspot.cpp). The
// work of its concerns is done by internal objects, children of the manager: the window
// (placement, stacking, visibility), the preview's programme bar (zoom, progress, pages,
// sound), the start queue, the player's beats and the schedule tree on its thread. GUI thread
// only.

#include <string>

#include <QQuickView>
#include <QVariant>

#include "front/playerpulse.h"
#include "front/playerwindow.h"
#include "front/previewtoolbar.h"
#include "front/scenecall.h"
#include "front/schedulethread.h"
#include "front/startqueue.h"
#include "front/startrecord.h"
#include "scene/aiwatermarkregistry.h"
#include "showrunner/front/lumoplayermanager.h"

class VSchedule;

struct LumoPlayerManager::Impl {
    ~Impl() {
        delete spotViewer;
        delete watermarkRegistry;
    }
    // Made by the manager's constructor, as its children.
    PlayerWindow* window = nullptr;
    PreviewToolBar* toolBar = nullptr;
    StartQueue* starts = nullptr;
    PlayerPulse* pulse = nullptr;
    ScheduleThread* tree = nullptr;
    AiWatermarkRegistry* watermarkRegistry = nullptr;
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

    // The schedule root of the player created last, null before the first.
    VSchedule* schedule() const { return tree->root(); }

    template <int N, class... Arguments>
    void invokeScene(scenecontract::Function<N> function, const Arguments&... arguments) {
        invokeSceneFunction(window->scene(), function, arguments...);
    }
};
