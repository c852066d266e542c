#pragma once

// KinoraCore's start-up after its command line was read: the logger, and the player started
// with the settings of the command line.

#include <string>

#include <QString>

#include <showrunner/base/playdatainfo.h>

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
    std::string logPath;
    std::string fontPath;
};

// Opens the log file "<logPath>/KinoraCore/lmplayer.log" for the whole process, at debug level.
bool initLogger(const std::string& logPath);

// Makes the play log's folder, "play_log" in the application's data folder beside the
// configuration database, owner-only (0700), and has the player's play log write there whatever
// folder the program was started from (it is the product-family base folder's "play_log"). A
// folder that can't be made or written is reported at error level (so also on standard error);
// the player plays on. Answers the folder.
QString usePlayLogFolder();

// The info line of the start: the version, the options as read (as JSON), the data folder, the
// configuration database, the play log's folder and the control socket (none in preview).
std::string startInfo(const StartSettings& settings, const QString& playLogFolder);

// Writes the start record as JSON, brings the configuration database's tables into being, sets
// the play log's folder, logs the start's info line, creates the player, applies the settings
// (font, rectangle, start of play, stays on top in preview, title, visibility, programme bar)
// and runs the event loop; the player is destroyed when the loop ends, before the database
// closes. Answers the loop's result (0 after a stop signal too), or -1, without creating a
// player, when the start record can't be written as JSON (the error is logged).
int runPlayer(const StartSettings& settings);
