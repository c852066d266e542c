#pragma once

// Rich text (paragraphs of lines of styled runs) and the font records: the table of font files
// to load and a font's name, styles and files.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/model/colorfultext.h"
#include "playerbase/jsonserializer/model/textstyle.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// How a rich text follows its background music.
struct RichTextBackgroundMusic {
    // The pages follow the music: its duration is shared out over the pages instead of each
    // page's remain duration.
    bool isTextSync = false;
    std::int32_t duration = 0;  // milliseconds
};

// A run of text drawn in the look of the text attribute whose key is attributeKey.
struct Seg {
    std::int32_t attributeKey = 0;
    std::string content;
};

struct Line {
    std::vector<Seg> segs;
};

struct Paragraph {
    std::int32_t verticalAlignment = 1;    // index into VerticalAlignmentNames: CENTER
    std::int32_t horizontalAlignment = 1;  // index into HorizontalAlignmentNames: CENTER
    std::string backgroundColor = "#000000FF";
    float lineSpacing = 0.0f;  // line height factor
    std::int32_t letterSpacing = 0;
    std::vector<Line> lines;
};

// A rich-text document.
struct RichTextContent {
    DisplayStyle displayStyle;
    std::vector<TextAttribute> textAttributes;  // the looks that segments refer to by key
    bool autoPaging = false;
    std::vector<Paragraph> paragraphs;
    RichTextBackgroundMusic backgroundMusic;
};

// The media data of a rich-text widget (kind "RICH_TEXT").
struct RichTextInfo {
    std::string itemSource;
    RichTextContent content;
};

// One font file to load, registered under the family name `key`.
struct ExternalFontInfo {
    std::string key;
    std::string font;  // path of the font file
};

struct ExternalFontInfoMap {
    std::vector<ExternalFontInfo> externalFontMap;
};

// A font's name, styles and files.
struct FontInfo {
    std::string name;
    std::vector<std::string> style;
    std::vector<std::string> file;
};

// Used only by the rich-text content binding.
void from_json(const nlohmann::json& j, RichTextBackgroundMusic& r);
void to_json(nlohmann::json& j, const RichTextBackgroundMusic& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Seg& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Seg& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Line& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Line& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Paragraph& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Paragraph& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RichTextContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RichTextContent& r);
// Reads "itemSource" and then "ItemSource" (the latter wins); writes "itemSource" only.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, RichTextInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const RichTextInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ExternalFontInfo& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ExternalFontInfo& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ExternalFontInfoMap& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ExternalFontInfoMap& r);
// Read only: no writer of a font description is needed.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, FontInfo& r);

}  // namespace lw
