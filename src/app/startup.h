#pragma once

// KinoraCore's start-up after its command line was read: the logger, and the player started
// with the settings of the command line.

#include <string>

#include <showrunner/playdatainfo.h>

// What the player starts with, copied out of the command line.
struct StartSettings {
    lw::PlayDataInfo playData;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool preview = false;
    bool overLength = false;
    std::string title;
    std::string programBarInfo;
    std::string fontPath;
};

// Opens the log file "<logPath>/KinoraCore/lmplayer.log" for the whole process, at debug level.
bool initLogger(const std::string& logPath);

// Writes the start record as JSON, brings the configuration database's tables into being,
// creates the player, applies the settings (font, rectangle, start of play, stays on top in
// preview, title, visibility, programme bar) and runs the event loop; the player is destroyed
// when the loop ends. Answers the loop's result, or -1, without creating a player, when the start
// record can't be written as JSON (the error is logged).
int runPlayer(const StartSettings& settings);
