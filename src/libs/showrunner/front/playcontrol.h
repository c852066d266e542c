#pragma once

// What the player manager's internal objects may ask of play. GUI thread.

#include <functional>

#include "showrunner/base/playdatainfo.h"

class VSchedule;

struct PlayControl {
    // The schedule root of the moment, null before the first player.
    std::function<VSchedule*()> root;
    // Whether the scene reported that play began, and no stop came since.
    std::function<bool()> started;
    // A start of play without multi-part updates (refused while the fixed-point flag of the
    // configuration is up), and a stop of play.
    std::function<void(const lw::PlayDataInfo&)> start;
    std::function<void()> stop;
    // Shows the player window.
    std::function<void()> show;
};
