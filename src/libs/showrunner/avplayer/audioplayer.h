#pragma once

#include "avplayer/lumoavplayer.h"

// The player of the audio items: audio mode on, so that its URL queue plays as an endless
// gapless list and no video is decoded.
class AudioPlayer : public LumoAVPlayer {
    Q_OBJECT

public:
    AudioPlayer();
};
