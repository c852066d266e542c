#pragma once

// The clips the player tests play (made on first request, see testsupport::sharedClip), with
// the kit's audio sent to mpv's null output.

#include <QString>

#include <mdk/player.h>

#include "support/mediaclips.h"

namespace avtest {

inline QString media(const QString& name) {
    return testsupport::sharedClip(name);
}

inline void makeSharedMedia() {
    mdk::setGlobalOption("ao", "null");
}

}  // namespace avtest
