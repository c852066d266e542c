#pragma once

// The player-core front that KinoraCore drives: one process-wide object whose operations create
// the one player, place and title its window, start, pause, resume and stop play, and answer
// the two queries of the control pipe. Each operation forwards to showrunner's
// LumoPlayerManager; the handle is that manager.
//
// Threads: every operation runs on the GUI thread, except getVisiblePlaycore and the two
// getLocalPlayLog forms, which the control pipe's thread calls while the GUI thread plays.
//
// Results: the integer results follow the player's convention (0 accepted, -1 refused); the
// host does not use them.

#include <cstddef>
#include <string>

#include <QString>

#include "lumoplayer/lumoplayer_global.h"

// What the monitor reports to its error callback. This player has no monitor to fail.
enum class LumoPlayerError : int {
    None = 0,
};

class LUMOPLAYER_EXPORT LumoPlayer {
public:
    // Receives the player window's native handle; accepted and not called.
    using WindowCallback = void (*)(void* window);
    using MonitorErrorCallback = void (*)(LumoPlayerError error);

    static LumoPlayer& getInstance();

    // Creates the player in preview or normal mode, over-length or not; the handle passed to
    // every per-player operation.
    void* createPlaycorePlayer(WindowCallback callback, bool preview, bool overLength);
    // Destroys the player and frees the handle.
    void destroyPlaycorePlayer(void* handle);

    int setPlaycoreRect(void* handle, int x, int y, int width, int height);
    // Starts the play described by `playJson`, a start record as JSON text ("planlistPath",
    // "mediaPath", "pluginPath", "startPage", optionally "extraList"). -1 when the text can't
    // be read.
    int startPlaycorePlay(void* handle, const std::string& playJson);
    int stopPlaycorePlay(void* handle);
    int pausePlaycore(void* handle);
    int resumePlaycore(void* handle);
    int setTitlePlaycore(void* handle, const std::string& title);
    // Captions of the preview programme bar, as JSON text.
    int setProgramBarInfoPlaycore(void* handle, const std::string& info);
    // Stays-on-top style: 0 always on top, 1 never, 2 while something is due to play; other
    // values are logged and ignored.
    int setTopPlaycore(void* handle, int style);
    int setVisiblePlaycore(void* handle, bool visible);
    // Whether the player window is visible. Any thread.
    bool getVisiblePlaycore(void* handle);
    // Loads the font file `path` for the scene, known by its file name without suffix.
    void setFontPath(void* handle, const std::string& path);

    // The monitor of another player's output: this player has none; both only log.
    void startMonitor(const std::string& jsonFilePath, const std::string& jsonKey, int width,
                      int height, MonitorErrorCallback callback);
    void stopMonitor();

    // The absolute path of today's play-log file of the playing solution; empty before the
    // first start of play. Any thread.
    QString getLocalPlayLog() const;
    // The same path as UTF-8 into `buffer` of `size` bytes: at most size - 1 bytes of it and a
    // terminating NUL (nothing when size is 0).
    void getLocalPlayLog(char* buffer, std::size_t size) const;

    LumoPlayer(const LumoPlayer&) = delete;
    LumoPlayer& operator=(const LumoPlayer&) = delete;

private:
    LumoPlayer();
    ~LumoPlayer();

    struct Private;
    Private* d;
};
