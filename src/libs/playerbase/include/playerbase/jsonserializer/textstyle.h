#pragma once

#include <string>
#include <vector>

namespace lw {

// A font: family names (the first one is used), style, pixel size and underline.
struct CustomFont {
    std::vector<std::string> family{"Arial"};
    // Index into FontStyleNames (BOLD, NORMAL, ITALIC, BOLD_ITALIC). The font reader sets it
    // only when "style" is present, so a font never read keeps this start value.
    int style = 0;
    int size = 16;
    bool isUnderline = false;
};

// The colour effect of a text: a texture picture or a gradient of colours.
struct ColorfulTextEffect {
    std::string type;
    std::vector<std::string> colors;
    std::string texture;
    std::string TempTexturePath;  // local file or web address the texture is loaded from
};

// How one text looks: colours, font, shadow, stroke, spacing and colour effect.
struct TextProperty {
    std::string backgroundColor = "#00000000";
    std::string textColor = "#ffffff";
    CustomFont font;
    bool colorfulEnable = true;
    bool shadowEnable = false;
    int shadowRadius = 0;
    int shadowDx = 2;
    int shadowDy = 2;
    std::string shadowColor;
    bool strokeEnable = false;
    int strokeWidth = 2;
    std::string strokeColor;
    int letterSpacing = 1;
    ColorfulTextEffect effects;
};

}  // namespace lw
