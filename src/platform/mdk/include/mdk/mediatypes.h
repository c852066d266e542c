#pragma once

// The values and records the media kit's player speaks in: playback state, media status bits,
// seek flags, media types and the description of a prepared media.

#include <cstdint>
#include <string>
#include <vector>

namespace mdk {

enum class State : int {
    Stopped = 0,
    Playing = 1,
    Paused = 2,
};

// A bit set. A status callback never receives NoMedia; a new load starts from it silently.
enum MediaStatus : std::uint32_t {
    NoMedia = 0,
    End = 1u << 6,
    Prepared = 1u << 8,
    Invalid = 1u << 31,
};

// Positions are counted from the start of the media.
enum class SeekFlag : int {
    FromStart = 2,
};

enum class MediaType : int {
    Video = 0,
};

struct VideoCodecParameters {
    std::string codec;  // the decoder's codec name, e.g. "h264", "mpeg4"
};

struct VideoStreamInfo {
    int index = 0;  // position among the media's video streams
    VideoCodecParameters codec;
};

struct MediaInfo {
    std::vector<VideoStreamInfo> video;
};

}  // namespace mdk
