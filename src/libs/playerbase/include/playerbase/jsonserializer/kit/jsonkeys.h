/*
 * Declares the JSON member names and cloud task type names that programs linking playerbase use to
 * read and write messages. Each is an extern reference to a constant std::string, so passing one
 * as a key hands over the library's own text without building a new string. Keys match exactly, so
 * names that differ only in case or separators, such as g_jUPDATE and g_jUpdate, are separate
 * members.
 */
#pragma once

// The JSON member names that playerbase offers to programs linking it. Each name is a
// reference to a constant text built when the library is loaded; keys are case-sensitive.
// The library's full key vocabulary, exported or not, is listed in jsonkeysinternal.h.

#include <string>

#include "playerbase/playerbase_global.h"

// Member names of the cloud, control and device-configuration messages.
PLAYERBASE_EXPORT extern const std::string& g_jAccessid;
// The names run in byte order of the text after the prefix, with capitals before lower case, which
// is why g_jsensorBoard follows g_jWIFI; adding a name in that order keeps near-duplicates side by
// side.
PLAYERBASE_EXPORT extern const std::string& g_jAppNimbex;
PLAYERBASE_EXPORT extern const std::string& g_jAppRouter;
PLAYERBASE_EXPORT extern const std::string& g_jBeginTime;
PLAYERBASE_EXPORT extern const std::string& g_jCLEAR_MEDIA;
PLAYERBASE_EXPORT extern const std::string& g_jCallback;
PLAYERBASE_EXPORT extern const std::string& g_jDir;
PLAYERBASE_EXPORT extern const std::string& g_jDownloadAddress;
PLAYERBASE_EXPORT extern const std::string& g_jEnvironmentBrightness;
PLAYERBASE_EXPORT extern const std::string& g_jExpire;
PLAYERBASE_EXPORT extern const std::string& g_jHost;
PLAYERBASE_EXPORT extern const std::string& g_jIdentifier;
PLAYERBASE_EXPORT extern const std::string& g_jIsAutoStartUp;
PLAYERBASE_EXPORT extern const std::string& g_jIsTimeOffsetEnable;
PLAYERBASE_EXPORT extern const std::string& g_jManualBrightness;
PLAYERBASE_EXPORT extern const std::string& g_jManualVolume;
// g_jNIMBEX and g_jAppNimbex are two different members; a reader looking up one never finds a
// value stored under the other.
PLAYERBASE_EXPORT extern const std::string& g_jNIMBEX;
PLAYERBASE_EXPORT extern const std::string& g_jNtpTimingConfig;
PLAYERBASE_EXPORT extern const std::string& g_jOnekeyselfcheck;
PLAYERBASE_EXPORT extern const std::string& g_jOssCallbackUrl;
PLAYERBASE_EXPORT extern const std::string& g_jPlayByCount;
PLAYERBASE_EXPORT extern const std::string& g_jPlayerIdentifier;
PLAYERBASE_EXPORT extern const std::string& g_jPolicy;
PLAYERBASE_EXPORT extern const std::string& g_jProductVersion;
PLAYERBASE_EXPORT extern const std::string& g_jREBOOT_MANUAL;
PLAYERBASE_EXPORT extern const std::string& g_jRatio;
PLAYERBASE_EXPORT extern const std::string& g_jRebootPolicy;
// g_jSCREENSHOT, g_jSCREENSHOT_V2, g_jSCREEN_SHOT and g_jScreenShot are four distinct keys, and a
// document using one spelling is not found under another.
PLAYERBASE_EXPORT extern const std::string& g_jSCREENSHOT;
PLAYERBASE_EXPORT extern const std::string& g_jSCREENSHOT_V2;
PLAYERBASE_EXPORT extern const std::string& g_jSCREEN_POWER_CLOSE;
PLAYERBASE_EXPORT extern const std::string& g_jSCREEN_POWER_MANUAL;
PLAYERBASE_EXPORT extern const std::string& g_jSCREEN_POWER_OPEN;
PLAYERBASE_EXPORT extern const std::string& g_jSCREEN_POWER_POLICY;
PLAYERBASE_EXPORT extern const std::string& g_jSCREEN_SHOT;
PLAYERBASE_EXPORT extern const std::string& g_jSPOTS;
PLAYERBASE_EXPORT extern const std::string& g_jSYNC_PLAY;
PLAYERBASE_EXPORT extern const std::string& g_jScreenShot;
PLAYERBASE_EXPORT extern const std::string& g_jSignature;
PLAYERBASE_EXPORT extern const std::string& g_jTERMINALINFO;
PLAYERBASE_EXPORT extern const std::string& g_jTIMEZONE;
PLAYERBASE_EXPORT extern const std::string& g_jTimeAndZone;
PLAYERBASE_EXPORT extern const std::string& g_jTimeOffsetValue;
PLAYERBASE_EXPORT extern const std::string& g_jToken;
// g_jUPDATE, g_jUPDATEOS, g_jUpdate, g_jUpdateInfo and g_jUpdateProgram each name their own
// member, and g_jupgrade below is another.
PLAYERBASE_EXPORT extern const std::string& g_jUPDATE;
PLAYERBASE_EXPORT extern const std::string& g_jUPDATEOS;
PLAYERBASE_EXPORT extern const std::string& g_jUpdate;
PLAYERBASE_EXPORT extern const std::string& g_jUpdateInfo;
PLAYERBASE_EXPORT extern const std::string& g_jUpdateProgram;
PLAYERBASE_EXPORT extern const std::string& g_jUploadOssInfo;
PLAYERBASE_EXPORT extern const std::string& g_jUtcTimeMillis;
PLAYERBASE_EXPORT extern const std::string& g_jVIDEO_SOURCE_SWITCH;
PLAYERBASE_EXPORT extern const std::string& g_jVOICE;
PLAYERBASE_EXPORT extern const std::string& g_jWIFI;
// These names start with a lower-case letter, and lookups must use them exactly, without
// capitalising the first letter.
PLAYERBASE_EXPORT extern const std::string& g_jsensorBoard;
PLAYERBASE_EXPORT extern const std::string& g_jsourceOutMode;
PLAYERBASE_EXPORT extern const std::string& g_jtimeControl;
PLAYERBASE_EXPORT extern const std::string& g_jupgrade;
PLAYERBASE_EXPORT extern const std::string& g_jvideoSource;
PLAYERBASE_EXPORT extern const std::string& g_jzipRunningLog;

// Names of the cloud task types.
PLAYERBASE_EXPORT extern const std::string& g_tCloseScreen;
// These texts are values of a task's type, not member names; a task is matched by comparing its
// whole type text with one of them, case included.
PLAYERBASE_EXPORT extern const std::string& g_tCloseSyncPlay;
PLAYERBASE_EXPORT extern const std::string& g_tGetTimeZone;
PLAYERBASE_EXPORT extern const std::string& g_tOpenScreen;
PLAYERBASE_EXPORT extern const std::string& g_tOpenSyncPlay;
PLAYERBASE_EXPORT extern const std::string& g_tReboot;
PLAYERBASE_EXPORT extern const std::string& g_tScreenShot;
PLAYERBASE_EXPORT extern const std::string& g_tSetClearMedia;
PLAYERBASE_EXPORT extern const std::string& g_tSetTimeZone;
