#pragma once

// The player manager's state. The work of its concerns is done by internal objects, children
// of the manager: the window (placement, stacking, visibility), the preview's programme bar
// (zoom, progress, pages, sound), the start queue, the player's beats, the schedule tree on its
// thread, fixed-point play and urgent spots. GUI thread only.

#include <string>

#include "front/fixedpointplay.h"
#include "front/playerpulse.h"
#include "front/playerwindow.h"
#include "front/previewtoolbar.h"
#include "front/scenecall.h"
#include "front/schedulethread.h"
#include "front/spotplay.h"
#include "front/startqueue.h"
#include "front/startrecord.h"
#include "scene/aiwatermarkregistry.h"
#include "showrunner/front/lumoplayermanager.h"

class VSchedule;

struct LumoPlayerManager::Impl {
    ~Impl() { delete watermarkRegistry; }
    // Made by the manager's constructor, as its children.
    PlayerWindow* window = nullptr;
    PreviewToolBar* toolBar = nullptr;
    StartQueue* starts = nullptr;
    PlayerPulse* pulse = nullptr;
    ScheduleThread* tree = nullptr;
    FixedPointPlay* fixedPoint = nullptr;
    SpotPlay* spot = nullptr;
    AiWatermarkRegistry* watermarkRegistry = nullptr;
    bool preview = false;
    bool created = false;
    // The scene reported that play began, and no stop came since.
    bool m_bStart = false;
    std::string bootColor = "#000000";

    // The schedule root of the player created last, null before the first.
    VSchedule* schedule() const { return tree->root(); }

    template <int N, class... Arguments>
    void invokeScene(scenecontract::Function<N> function, const Arguments&... arguments) {
        invokeSceneFunction(window->scene(), function, arguments...);
    }
};
