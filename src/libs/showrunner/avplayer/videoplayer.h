#pragma once

#include <string>

#include <QList>
#include <QString>

#include "avplayer/lumoavplayer.h"

// The player of the video item: it chooses the kit's video decoders when it is made, loads a
// media file or stream, and switches a local MPEG-4 Part 2 file to the software decoder before
// its decoders are made.
class VideoPlayer : public LumoAVPlayer {
    Q_OBJECT

public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Sets the media and, for a local file, prepares it: at once with `isAsync`, else waiting
    // at most 3000 ms for it to be prepared (false when it failed or took longer). A stream
    // ("://" in the URL) loads when playing is requested. False for an empty URL.
    bool loadMedia(const QString& url, bool isAsync) override;

    // Gives the kit the decoders of the settings, the preferred one first.
    void setVideoDecoder();

    static bool isNetworkUrl(const std::string& text);

    // The seven decoder names used when the settings name none.
    static QList<QString> builtInDecoders();
    // The settings' list from the preferred decoder on (the whole list when the preferred name
    // is not in it or already first); the built-in list when either is empty.
    static QList<QString> chooseDecoders(const QList<QString>& settingsList,
                                         const QString& preferred);
    // Whether a codec name (any case) is MPEG-4 Part 2, which plays with the software decoder.
    static bool needsSoftwareDecoder(const std::string& codec);
};
