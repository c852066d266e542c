/*
 * Constructs a LumoAVPlayer with audio mode switched on.
 */
#include "avplayer/audioplayer.h"

AudioPlayer::AudioPlayer() {
    setAudioMode(true);
}
