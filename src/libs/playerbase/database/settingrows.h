#pragma once

// The settings rows of systemset_info, written once: the identifier, function type and default
// value of every setting (by FieldContent), whether a first write of the setting inserts that
// default row, and which rows a new settings table starts with, in their order. The schema
// (ConfigDatabase::InitSystem_info) and the settings access (ConfigDataCommon) both read it.

#include <iterator>

#include <QString>

#include "playerbase/database/configtables.h"

class QSqlDatabase;

namespace settingrows {

struct SettingRow {
    // nullptr: the FieldContent names no settings row.
    const char* identifier = nullptr;
    int funcType = 0;
    const char* value = "";
    // A settings write inserts this default row when the setting has no row yet.
    bool insertedOnWrite = true;
};

// Indexed by FieldContent; 0 and 39 (the administrator's account row) name no settings row.
inline constexpr SettingRow kRows[] = {
    {},
    {"productName", 4, "Kinora"},
    {"terminalMainVersionName", 4},
    {"sn", 4},
    {"KinoraFirstStart", 5, "true"},
    {"homeDir", 4},
    {"aliasName", 4},
    {"displayConfiguration", 4},
    {"cloudPlayerBindingInfo", 4},
    {"cloudHeartbeatRequest", 4},
    {"cloudHeartbeat", 5},
    {"trafficInfo", 4},
    {"NET_TIME", 4},
    {"syncPlay", 5, "false"},
    {"windowId", 1, "0"},
    {"cloudEmergencyUpdateState", 1},
    {"cloudUpdateInfo", 4},
    {"cloudPlaylistUrl", 4},
    {"isLocal", 5, "false"},
    {"SCREEN_POWER_MODE", 4, "OPEN"},
    // Not among the rows of a new table: its first write inserts it, so the state is kept.
    {"cloudEmergencyDownloadState", 1},
    {"planlistPath", 4},
    // Only a new table gets it; a write never inserts it.
    {"loginTerminalUserName", 4, "admin", false},
    {"cloudPluginStatus", 4},
    {"programData", 4},
    {"plugin", 4},
    {"cloudPlanStatus", 4},
    {"cloudJobStatus", 4},
    {"programLegality", 5, "1"},
    {"spotsProgramLegality", 5, "1"},
    {"mediaLegalityData", 5},
    {"normalSource", 5, "1"},
    {"spotsSource", 5, "2"},
    {"supportNormalProgramMd5Checkout", 5, "false"},
    {"supportSpotsProgramMd5Checkout", 5, "false"},
    {"normalProgramPlanMD5", 5},
    {"spotsProgramPlanMD5", 5},
    {"normalTempProgramPlanMD5", 5},
    {"spotsTempProgramPlanMD5", 5},
    {},
};
static_assert(std::size(kRows) == CONTENT_ADMIN_USER + 1);

// The 24 rows of a new settings table, in their order.
inline constexpr FieldContent kNewTableRows[] = {
    CONTENT_PRODUCT_NAME,
    CONTENT_TERMINAL_MAIN_VERSION_NAME,
    CONTENT_SN,
    CONTENT_KINORA_FIRST_START,
    CONTENT_HOME_DIR,
    CONTENT_ALIAS_NAME,
    CONTENT_DISPLAY_CONFIGURATION,
    CONTENT_CLOUD_PLAYER_BINDING_INFO,
    CONTENT_CLOUD_HEARTBEAT_REQUEST,
    CONTENT_CLOUD_HEARTBEAT,
    CONTENT_TRAFFIC_INFO,
    CONTENT_NET_TIME,
    CONTENT_SYNC_PLAY,
    CONTENT_WINDOW_ID,
    CONTENT_CLOUD_EMERGENCY_UPDATE_STATE,
    CONTENT_CLOUD_UPDATE_INFO,
    CONTENT_IS_LOCAL,
    CONTENT_PLANLIST_PATH,
    CONTENT_CLOUD_PLAYLIST_URL,
    CONTENT_CLOUD_PLUGIN_STATUS,
    CONTENT_PLUGIN,
    CONTENT_CLOUD_PLAN_STATUS,
    CONTENT_CLOUD_JOB_STATUS,
    CONTENT_LOGIN_TERMINAL_USER_NAME,
};

// The row of `content`, or nullptr when it names no settings row.
inline const SettingRow* find(FieldContent content) {
    if (content < CONTENT_PRODUCT_NAME || content > CONTENT_ADMIN_USER ||
        kRows[content].identifier == nullptr) {
        return nullptr;
    }
    return &kRows[content];
}

// Whether a column write into `field` addresses one settings row (funcType, value, tags of
// systemset_info) rather than a column of every row.
inline bool isSettingsColumn(TableField field) {
    return field >= FIELD_SYSTEMSET_FUNCTYPE && field <= FIELD_SYSTEMSET_TAGS;
}

// The condition that selects the row of `content` ("where identifier='sn'", for the
// administrator's account "where username = 'admin'"); empty text when it names no row.
QString condition(FieldContent content);

// Whether systemset_info holds a row of the setting `content`.
bool hasRow(QSqlDatabase& db, FieldContent content);

// Inserts the default row of `content` into systemset_info; answers whether it was inserted.
bool insertDefaultRow(QSqlDatabase& db, FieldContent content);

}  // namespace settingrows
