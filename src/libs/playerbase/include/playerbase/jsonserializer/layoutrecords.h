#pragma once

#include <string>

namespace lw {

// A rectangle given as four texts, each a number ("1920") or a percentage ("50%").
struct DisplayRect {
    std::string x = "0";
    std::string y = "0";
    std::string width = "400";
    std::string height = "400";
};

// A rectangle of four floats, converted from a DisplayRect by rectToFLayout.
struct FLayout {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace lw
