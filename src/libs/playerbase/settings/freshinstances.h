#pragma once

// The process-wide settings objects made afresh, as if the process had just started: a facade
// started again over the same database, player settings with their built-in defaults, the
// application configuration of another program file. For tests; the program itself uses
// getInstance.

#include <QString>

#include "playerbase/settings/confighelper.h"
#include "playerbase/settings/playerconfiginfo.h"
#include "playerbase/settings/playersettings.h"

class FreshConfigHelper : public ConfigHelper {
public:
    FreshConfigHelper() = default;
};

class FreshPlayerSettings : public PlayerSettings {
public:
    FreshPlayerSettings() = default;
};

class FreshPlayerConfigInfo : public PlayerConfigInfo {
public:
    explicit FreshPlayerConfigInfo(const QString& programFilePath)
        : PlayerConfigInfo(programFilePath) {}
};
