#pragma once

// The scene's helper object.

#include <string>

class QmlCallQtCommon {
public:
    // Stores the process-wide text that the scene reads back as the fight-time id.
    static void setFightTimeId(const std::string& id);
};
