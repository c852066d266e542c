#pragma once

// The selectors of the configuration database: which table (TableType), which column
// (TableField), which settings row (FieldContent) and which spots column (spotsplaylist_field)
// a call of ConfigDataCommon addresses, and the enumerations that settings rows store. The
// numbers are part of the interface; callers may pass them as such.

// A configuration table.
enum TableType : int {
    TABLE_MEDIA = 0,              // media_info
    TABLE_PLAYLIST = 1,           // playlist_info
    TABLE_UPLOAD = 2,             // upload_info
    TABLE_ACCOUNT = 3,            // account_info
    TABLE_SYSTEMSET = 4,          // systemset_info, the settings
    TABLE_DOWNLOAD = 5,           // download_info
    TABLE_TASK = 6,               // task_info
    TABLE_SPOTSPLAYLIST = 7,      // spotsplaylist_info
    TABLE_TEMPSPOTSPLAYLIST = 8,  // tempspotsplaylist_info
};

// A column: 0 to 23 the columns after _id and dbversion of media_info, playlist_info,
// upload_info, account_info and systemset_info in table order; 24 to 26 those of task_info.
enum TableField : int {
    FIELD_MEDIA_NAME = 0,
    FIELD_MEDIA_SIZE = 1,
    FIELD_MEDIA_TYPE = 2,
    FIELD_MEDIA_COUNT = 3,
    FIELD_MEDIA_MD5 = 4,
    FIELD_PLAYLIST_NAME = 5,
    FIELD_PLAYLIST_URI = 6,
    FIELD_PLAYLIST_IDENTIFIER = 7,
    FIELD_PLAYLIST_ISPLAY = 8,
    FIELD_PLAYLIST_THUMBNAILPATH = 9,
    FIELD_PLAYLIST_SOURCE = 10,
    FIELD_UPLOAD_DATE = 11,
    FIELD_UPLOAD_SRCFILEPATH = 12,
    FIELD_UPLOAD_STARTPOSITION = 13,
    FIELD_UPLOAD_TOTALSIZE = 14,
    FIELD_UPLOAD_FINISHTYPE = 15,
    FIELD_ACCOUNT_USERNAME = 16,
    FIELD_ACCOUNT_PASSWORD = 17,
    FIELD_ACCOUNT_TYPE = 18,
    FIELD_ACCOUNT_TAGS = 19,
    FIELD_SYSTEMSET_IDENTIFIER = 20,
    FIELD_SYSTEMSET_FUNCTYPE = 21,
    FIELD_SYSTEMSET_VALUE = 22,
    FIELD_SYSTEMSET_TAGS = 23,
    FIELD_TASK_UPDATEINFO = 24,
    FIELD_TASK_REBOOTTIMEJOB = 25,
    FIELD_TASK_SCREENTIMEJOB = 26,
};

// A settings row of systemset_info (1 to 38, by identifier) or the administrator's account
// row (39). 0 and every other value name no row.
enum FieldContent : int {
    CONTENT_NONE = 0,
    CONTENT_PRODUCT_NAME = 1,                          // "productName"
    CONTENT_TERMINAL_MAIN_VERSION_NAME = 2,            // "terminalMainVersionName"
    CONTENT_SN = 3,                                    // "sn"
    CONTENT_KINORA_FIRST_START = 4,                    // "KinoraFirstStart"
    CONTENT_HOME_DIR = 5,                              // "homeDir"
    CONTENT_ALIAS_NAME = 6,                            // "aliasName"
    CONTENT_DISPLAY_CONFIGURATION = 7,                 // "displayConfiguration"
    CONTENT_CLOUD_PLAYER_BINDING_INFO = 8,             // "cloudPlayerBindingInfo"
    CONTENT_CLOUD_HEARTBEAT_REQUEST = 9,               // "cloudHeartbeatRequest"
    CONTENT_CLOUD_HEARTBEAT = 10,                      // "cloudHeartbeat"
    CONTENT_TRAFFIC_INFO = 11,                         // "trafficInfo"
    CONTENT_NET_TIME = 12,                             // "NET_TIME"
    CONTENT_SYNC_PLAY = 13,                            // "syncPlay"
    CONTENT_WINDOW_ID = 14,                            // "windowId"
    CONTENT_CLOUD_EMERGENCY_UPDATE_STATE = 15,         // "cloudEmergencyUpdateState"
    CONTENT_CLOUD_UPDATE_INFO = 16,                    // "cloudUpdateInfo"
    CONTENT_CLOUD_PLAYLIST_URL = 17,                   // "cloudPlaylistUrl"
    CONTENT_IS_LOCAL = 18,                             // "isLocal"
    CONTENT_SCREEN_POWER_MODE = 19,                    // "SCREEN_POWER_MODE"
    CONTENT_CLOUD_EMERGENCY_DOWNLOAD_STATE = 20,       // "cloudEmergencyDownloadState"
    CONTENT_PLANLIST_PATH = 21,                        // "planlistPath"
    CONTENT_LOGIN_TERMINAL_USER_NAME = 22,             // "loginTerminalUserName"
    CONTENT_CLOUD_PLUGIN_STATUS = 23,                  // "cloudPluginStatus"
    CONTENT_PROGRAM_DATA = 24,                         // "programData"
    CONTENT_PLUGIN = 25,                               // "plugin"
    CONTENT_CLOUD_PLAN_STATUS = 26,                    // "cloudPlanStatus"
    CONTENT_CLOUD_JOB_STATUS = 27,                     // "cloudJobStatus"
    CONTENT_PROGRAM_LEGALITY = 28,                     // "programLegality"
    CONTENT_SPOTS_PROGRAM_LEGALITY = 29,               // "spotsProgramLegality"
    CONTENT_MEDIA_LEGALITY_DATA = 30,                  // "mediaLegalityData"
    CONTENT_NORMAL_SOURCE = 31,                        // "normalSource"
    CONTENT_SPOTS_SOURCE = 32,                         // "spotsSource"
    CONTENT_SUPPORT_NORMAL_PROGRAM_MD5_CHECKOUT = 33,  // "supportNormalProgramMd5Checkout"
    CONTENT_SUPPORT_SPOTS_PROGRAM_MD5_CHECKOUT = 34,   // "supportSpotsProgramMd5Checkout"
    CONTENT_NORMAL_PROGRAM_PLAN_MD5 = 35,              // "normalProgramPlanMD5"
    CONTENT_SPOTS_PROGRAM_PLAN_MD5 = 36,               // "spotsProgramPlanMD5"
    CONTENT_NORMAL_TEMP_PROGRAM_PLAN_MD5 = 37,         // "normalTempProgramPlanMD5"
    CONTENT_SPOTS_TEMP_PROGRAM_PLAN_MD5 = 38,          // "spotsTempProgramPlanMD5"
    CONTENT_ADMIN_USER = 39,                           // account_info, user "admin"
};

// A column of spotsplaylist_info for the one-field spots writer.
enum spotsplaylist_field : int {
    SPOTS_FIELD_SPOTS_TYPE = 0,
    SPOTS_FIELD_PLATFORM = 1,
    SPOTS_FIELD_NORMAL_PROGRAM_STATUS = 2,
    SPOTS_FIELD_DELAY_TIME = 3,
    SPOTS_FIELD_PLAY_TIME = 4,
    SPOTS_FIELD_PLAN_MD5 = 5,
    SPOTS_FIELD_PLAYLIST_NAME = 6,
    SPOTS_FIELD_START_TIME = 7,
    SPOTS_FIELD_END_TIME = 8,
    SPOTS_FIELD_LOCAL_START_TIME = 9,
    SPOTS_FIELD_LOCAL_END_TIME = 10,
    SPOTS_FIELD_PLANLIST_URL = 11,
};

// Whether a programme passed its legality check; stored as "0" or "1".
enum PlayLegality : int {
    PLAY_ILLEGAL = 0,
    PLAY_LEGAL = 1,
};

// The screen's power mode; stored as "OPEN" or "CLOSE".
enum ScreenOpenMode : int {
    SCREEN_OPEN = 0,
    SCREEN_CLOSE = 1,
};

// The play status of the spots play list (0 to 3; a new spots record holds 3); stored as its
// decimal digit.
enum SpotsPlayStatus : int {
    SPOTS_PLAY_STATUS_0 = 0,
    SPOTS_PLAY_STATUS_1 = 1,
    SPOTS_PLAY_STATUS_2 = 2,
    SPOTS_PLAY_STATUS_3 = 3,
};
