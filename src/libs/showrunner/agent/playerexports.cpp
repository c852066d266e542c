/*
 * Exposes the player as plain C functions, each forwarding to the PlayerAgent singleton. Text
 * arguments are checked for null, and a null text is logged and the call dropped. Otherwise the
 * text is copied into a std::string, so the caller's buffer need not outlive the call, even for
 * commands that run later.
 */
#include "showrunner/agent/playerexports.h"

#include <string>

#include <common/spdlogger.h>

#include "showrunner/agent/playeragent.h"

namespace {

// False, with the error logged, when the text of `function` is missing.
bool hasText(const char* function, const char* text) {
    if (text == nullptr) {
        LOG_ERROR("{}: the text is a null pointer, nothing is done", function);
        return false;
    }
    return true;
}

}  // namespace

extern "C" {

void createPlayer(void) {
    PlayerAgent::getInstance().createPlayer();
}

void destoryPlayer(void) {
    PlayerAgent::getInstance().destoryPlayer();
}

void init(const char* first, const char* second) {
    // Short-circuits, so when both are null only the first is logged.
    if (!hasText("init", first) || !hasText("init", second)) {
        return;
    }
    PlayerAgent::getInstance().init(std::string(first), std::string(second));
}

void pausePlay(void) {
    PlayerAgent::getInstance().pausePlay();
}

void resumePlay(void) {
    PlayerAgent::getInstance().resumePlay();
}

void setGroupId(int groupId) {
    PlayerAgent::getInstance().setGroupId(groupId);
}

void setRect(int x, int y, int width, int height) {
    PlayerAgent::getInstance().setRect(x, y, width, height);
}

void setSpotType(const char* spotType) {
    if (hasText("setSpotType", spotType)) {
        PlayerAgent::getInstance().setSpotType(std::string(spotType));
    }
}

void setSyncPlay(bool isSync) {
    PlayerAgent::getInstance().setSyncPlay(isSync);
}

void startPlay(const char* playJson) {
    if (hasText("startPlay", playJson)) {
        PlayerAgent::getInstance().startPlay(std::string(playJson));
    }
}

void startSpot(const char* playJson) {
    if (hasText("startSpot", playJson)) {
        PlayerAgent::getInstance().startSpot(std::string(playJson));
    }
}

void stopPlay(void) {
    PlayerAgent::getInstance().stopPlay();
}

void stopSpot(void) {
    PlayerAgent::getInstance().stopSpot();
}

void updateMultiPart(const char* playJson) {
    if (hasText("updateMultiPart", playJson)) {
        PlayerAgent::getInstance().updateMultiPart(std::string(playJson));
    }
}

// The text goes on unchecked, because writeNativeLog itself logs a null text as empty.
void writeNativeLog(int level, const char* text) {
    PlayerAgent::getInstance().writeNativeLog(level, text);
}

}  // extern "C"
