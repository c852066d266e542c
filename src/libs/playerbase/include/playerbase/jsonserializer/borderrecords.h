#pragma once

#include <string>
#include <vector>

namespace lw {

// One track of an audio list.
struct AudioList {
    int id = 0;
    std::string name;
    std::string dataSource;          // media path as resolved for playing
    std::string originalDataSource;  // media path as the programme names it
    int duration = 0;
};

// The audio group of a region, or background music: a play policy and its tracks.
struct Audio {
    int playPolicy = 0;  // index into AudioPlayPolicyNames (ORDER, RANDOM)
    std::vector<AudioList> audioList;
};

// Music carried with a border. Unlike Audio, the play policy is kept as its name.
struct AudioListData {
    std::string audioGroup;
    std::string playPolicy;  // "ORDER" or "RANDOM"
    std::vector<AudioList> audioList;
    int DurationTime = 0;
};

// The running-light animation of a border pattern.
struct EffectsofBorder {
    std::string animation;  // "CLOCK_WISE" or "ANTI_CLOCK_WISE", kept as text
    bool isHeadTail = false;
    int speed = 0;  // pixels per second with speedByPixelEnable, otherwise a speed level
    std::string headTailSpacing;  // a number as text, e.g. "10"
    bool speedByPixelEnable = false;
};

// The decorative border of a page, a region or a widget group.
struct Border {
    std::string foregroundColor;  // colour of the pattern, e.g. "#FF008000"
    std::string backgroundColor;  // colour of the strip behind the pattern
    int width = 0;                // thickness of the strip in pixels
    std::string borderSource;     // pattern picture, used when style is 102
    std::string originalBorderSource;
    std::string TempBorderBackgroud;
    // 0 none, 1 cross, 2 circle, 3 triangle, 4 rectangle, 5 filled rectangle, 102 picture.
    int style = 0;
    int styleForVantro = 0;
    EffectsofBorder effects;
    lw::AudioListData AudioListData;  // qualified: the member shares its type's name
};

}  // namespace lw
