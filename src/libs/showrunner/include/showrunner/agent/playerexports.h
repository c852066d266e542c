#pragma once

/* The plain C face of the player: each function hands its arguments to the player agent's
 * operation of the same name (showrunner/agent/playeragent.h), texts copied first. A text is a
 * NUL-terminated UTF-8 string; a null text is logged as an error and nothing happens. The
 * application object must be a GlobalApplication, and createPlayer comes first. */

#include <stdbool.h>

#include "showrunner/showrunner_global.h"

#ifdef __cplusplus
extern "C" {
#endif

SHOWRUNNER_EXPORT void createPlayer(void);
SHOWRUNNER_EXPORT void destoryPlayer(void);
SHOWRUNNER_EXPORT void init(const char* first, const char* second);
SHOWRUNNER_EXPORT void pausePlay(void);
SHOWRUNNER_EXPORT void resumePlay(void);
SHOWRUNNER_EXPORT void setGroupId(int groupId);
SHOWRUNNER_EXPORT void setRect(int x, int y, int width, int height);
SHOWRUNNER_EXPORT void setSpotType(const char* spotType);
SHOWRUNNER_EXPORT void setSyncPlay(bool isSync);
/* The JSON of a start record (optionally with "extraList"). */
SHOWRUNNER_EXPORT void startPlay(const char* playJson);
SHOWRUNNER_EXPORT void startSpot(const char* playJson);
SHOWRUNNER_EXPORT void stopPlay(void);
SHOWRUNNER_EXPORT void stopSpot(void);
SHOWRUNNER_EXPORT void updateMultiPart(const char* playJson);
/* The text is passed on unread. */
SHOWRUNNER_EXPORT void writeNativeLog(int level, const char* text);

#ifdef __cplusplus
}
#endif
