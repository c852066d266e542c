#pragma once

// Hand-written documents shared by the text-record tests.

#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

// A text look at its defaults as the writer puts it: twelve keys, no "backgroundColor" and no
// "letterSpacing".
inline constexpr const char* kDefaultLookJson = R"({
    "textColor": "#ffffff",
    "font": {"family": ["Arial"], "isUnderline": false, "size": 16, "style": 0},
    "colorfulEnable": true,
    "shadowEnable": false, "shadowRadius": 0, "shadowColor": "", "shadowDx": 2, "shadowDy": 2,
    "strokeEnable": false, "strokeWidth": 2, "strokeColor": "",
    "effects": {"type": "", "colors": [], "texture": "", "TempTexturePath": ""}
})";

// The default look with another text colour, as JSON text.
inline std::string defaultLookWithColor(const std::string& color) {
    nlohmann::json j = nlohmann::json::parse(kDefaultLookJson);
    j["textColor"] = color;
    return j.dump();
}

}  // namespace testsupport
