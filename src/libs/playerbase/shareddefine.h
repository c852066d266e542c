#pragma once

// Named constants shared by the source units of playerbase. Each including unit holds its own
// private copies (internal linkage); nothing in the library reads them at present, but the
// playback library keeps the same names and values in its own variant of this header.
//
// The constants live in an unnamed namespace so that a unit may include this header together
// with enumtables.h, whose TopTypeNames is the library-wide table; there, ::TopTypeNames names
// the library-wide one.

#include <string>
#include <vector>

namespace {

// Opaque greys, as "#AARRGGBB" colour texts.
const std::string g_colorDarkGray = "#FF383838";
const std::string g_colorGray = "#FF454545";

// Spot types of the player configuration.
const std::string g_spotTypeNormal = "NORMAL";
const std::string g_spotTypePause = "PAUSE";
const std::string g_spotTypeStop = "STOP";

// Switch modes.
const std::string g_modeDelayed = "DELAYED";
const std::string g_modeImmediately = "IMMEDIATELY";
const std::string g_modeTiming = "TIMING";

// Window top-most modes, a copy of the enum-name table of the same name.
const std::vector<std::string> TopTypeNames{"ALWAYS", "NEVER", "PLAYING"};

}  // namespace
