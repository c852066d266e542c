#pragma once

// The one agent through which a host drives the player without linking the player manager:
// the commands that change what plays (create, destroy, start, spot, multi-part update, stop,
// end of fixed-point play) are posted as VEvents to the application object and run later on its
// thread; the other operations call the application object's player manager at once, on the
// application object's thread (a caller on another thread waits for the result). Both need a
// GlobalApplication as application object, and the direct operations need its player manager:
// post createPlayer (or the host's configuration command) first and let the event loop run it.
// Without them a direct operation logs an error and calls nothing; its query answers -1
// (judgeSpec, setCanPlayGeofence), 0 (getVideoPosition) or an empty text (getPagePlayTime).
// The flash-drive programme maker needs neither.

#include <string>

#include <QString>

#include "showrunner/showrunner_global.h"

class SHOWRUNNER_EXPORT PlayerAgent {
public:
    // Made on first use, from any thread; lives to the end of the process.
    static PlayerAgent& getInstance();

    PlayerAgent(const PlayerAgent&) = delete;
    // Copy the native-log switch.
    PlayerAgent& operator=(const PlayerAgent& other);
    PlayerAgent& operator=(PlayerAgent&& other) noexcept;

    // Posted commands.
    void createPlayer();
    void destoryPlayer();
    // `playJson`: the JSON of a start record, optionally with "extraList".
    void startPlay(const std::string& playJson);
    void startSpot(const std::string& playJson);
    void updateMultiPart(const std::string& playJson);
    void stopPlay();
    void stopSpot();
    void stopFixedPointPlay();

    // Direct operations on the player manager.
    void pausePlay();
    void resumePlay();
    void setGroupId(int groupId);
    void setRect(int x, int y, int width, int height);
    void setSpotType(const std::string& spotType);
    void setSyncPlay(bool isSync);
    void setBootBackground(const std::string& backColor);
    void setNeedJudgeSpec(bool need);
    int judgeSpec(const std::string& playJson);
    int setCanPlayGeofence(const std::string& customIdList);
    void startFixedPointPlay(const std::string& planJson);
    void updatePlayCache(const std::string& planJson);
    void controlPageSwitch(int nCmd);
    void setVideoProgress(float fProgress, long time);
    int getVideoPosition();
    QString getPagePlayTime();

    // Writes a programme for media on a USB flash drive (see UDeviceProgramMaker) and answers
    // its result as JSON. Runs on the caller's thread.
    std::string makeFlashDriveProgram(const std::string& request);

    // Writes `text` as one log line at level 0 debug, 1 info, 2 warning or 3 error while the
    // native-log switch is on; it is off, and nothing turns it on.
    void writeNativeLog(int level, const char* text);
    // Does nothing.
    void init(const std::string& first, const std::string& second);

private:
    PlayerAgent() = default;

    bool m_nativeLog = false;
};
