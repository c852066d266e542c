#pragma once

#include <string>

#include "playerbase/jsonserializer/borderrecords.h"
#include "playerbase/jsonserializer/layoutrecords.h"

namespace lw {

// Placement and window flags of the player window.
struct DisplayAttribute {
    DisplayRect layout;
    bool isFullScreen = false;
    std::string topType = "PLAYING";  // a name of TopTypeNames, kept as text
    bool isPreview = false;
    std::string backgroundColor;
};

// A player addressed by the local control protocol.
struct Player {
    int playerId = 0;
    DisplayAttribute displayConfiguration;
};

// A task of a player addressed by the local control protocol.
struct Task {
    int playerId = 0;
    int taskId = 0;
    DisplayRect displayRect;
    int zOrder = 0;
    std::string backgroundColor;
};

// A page addressed by the local control protocol.
struct Page {
    int playerId = 0;
    int taskId = 0;
    int layerId = 0;
    int pageId = 0;
    DisplayRect displayRect;
    std::string backgroundColor;
    std::string topType;  // unlike DisplayAttribute, empty until set
};

// A region of a page addressed by the local control protocol.
struct WidgetContainer {
    int playerId = 0;
    int taskId = 0;
    int layerId = 0;
    int pageId = 0;
    int containerId = 0;
    int zOrder = 0;
    DisplayRect displayRect;
    std::string backgroundColor;
    bool isSync = false;
    Audio audio;
    Border border;
};

}  // namespace lw
