/*
 * Converts rich text records between JSON and their structs, nesting from RichTextInfo down
 * through RichTextContent, paragraphs and lines to segments, with each level's from_json handing
 * its members to the next through the binding helpers. Text attributes are the odd case: they
 * arrive as a list of strings, and each string is parsed as its own JSON document and numbered by
 * its position before its fields are read. Fonts are read either as one name-keyed map or as
 * single records.
 */
#include "playerbase/jsonserializer/model/richtext.h"

#include "jsonserializer/kit/enumtables.h"
#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

namespace {

// The text attributes of a rich text, read leniently and appended. Each element starts with
// its position in the given list as its key, so that an element without "key" is numbered.
void readNumberedTextAttributes(const json& j, std::vector<TextAttribute>& out) {
    // Counts every string taken from the list, so the numbering follows list order: the third
    // string starts with key 2, and keeps it unless its own "key" is read over it.
    std::int32_t position = 0;
    for (const auto& text : getStringsFromKey(j, g_jTextAttributes)) {
        // Each list element is JSON text inside a string, so it is parsed separately before its
        // fields are bound.
        const json parsed = parseJson(text);
        TextAttribute attribute;
        attribute.key = position++;
        from_json(parsed, attribute);
        out.push_back(std::move(attribute));
    }
}

}  // namespace

void from_json(const json& j, RichTextBackgroundMusic& r) {
    bind::readValue(j, g_jIsTextSync, r.isTextSync);
    bind::readValue(j, g_jDuration, r.duration);
}

void to_json(json& j, const RichTextBackgroundMusic& r) {
    j[g_jIsTextSync] = r.isTextSync;
    j[g_jDuration] = r.duration;
}

void from_json(const json& j, Seg& r) {
    bind::readValue(j, g_jAttributeKey, r.attributeKey);
    bind::readValue(j, g_jContent, r.content);
}

void to_json(json& j, const Seg& r) {
    j[g_jAttributeKey] = r.attributeKey;
    j[g_jContent] = r.content;
}

void from_json(const json& j, Line& r) {
    bind::readLenientList(j, g_jSegs, r.segs);
}

void to_json(json& j, const Line& r) {
    j[g_jSegs] = r.segs;
}

void from_json(const json& j, Paragraph& r) {
    bind::readLenientList(j, g_jLines, r.lines);
    bind::readValue(j, g_jLineSpacing, r.lineSpacing);
    bind::readValue(j, g_jLetterSpacing, r.letterSpacing);
    // Accepts the alignment as a number or as a name from the table, while the writer below stores
    // it by plain assignment rather than through writeEnumName.
    bind::readEnumByNumberOrName(j, g_jVerticalAlignment, VerticalAlignmentNames,
                                 r.verticalAlignment);
    bind::readEnumByNumberOrName(j, g_jHorizontalAlignment, HorizontalAlignmentNames,
                                 r.horizontalAlignment);
    bind::readValue(j, g_jBackgroundColor, r.backgroundColor);
}

void to_json(json& j, const Paragraph& r) {
    j[g_jLines] = r.lines;
    j[g_jLineSpacing] = r.lineSpacing;
    j[g_jLetterSpacing] = r.letterSpacing;
    j[g_jVerticalAlignment] = r.verticalAlignment;
    j[g_jHorizontalAlignment] = r.horizontalAlignment;
    j[g_jBackgroundColor] = r.backgroundColor;
}

void from_json(const json& j, RichTextContent& r) {
    // Read fresh, so a field missing from the nested object takes its default instead of keeping
    // the value from before.
    bind::readFresh(j, g_jBackgroundMusic, r.backgroundMusic);
    bind::readFresh(j, g_jDisplayStyle, r.displayStyle);
    bind::readValue(j, g_jAutoPaging, r.autoPaging);
    // Runs after the display style and paging flag are read, and adds to r.textAttributes rather
    // than replacing it, so attributes already in the record stay ahead of the new ones.
    readNumberedTextAttributes(j, r.textAttributes);
    bind::readLenientList(j, g_jParagraphs, r.paragraphs);
}

void to_json(json& j, const RichTextContent& r) {
    j[g_jDisplayStyle] = r.displayStyle;
    j[g_jTextAttributes] = r.textAttributes;
    j[g_jAutoPaging] = r.autoPaging;
    j[g_jParagraphs] = r.paragraphs;
    j[g_jBackgroundMusic] = r.backgroundMusic;
}

void from_json(const json& j, RichTextInfo& r) {
    bind::readValue(j, g_jItemSource, r.itemSource);
    // Both spellings land in the same member; when both keys are present the capitalised one, read
    // second, wins. The writer emits only the lower-case key.
    bind::readValue(j, g_jItemSourceCapital, r.itemSource);
    bind::readFresh(j, g_jContent, r.content);
}

void to_json(json& j, const RichTextInfo& r) {
    j[g_jItemSource] = r.itemSource;
    j[g_jContent] = r.content;
}

void from_json(const json& j, ExternalFontInfo& r) {
    bind::readValue(j, g_jKey, r.key);
    bind::readValue(j, g_jFont, r.font);
}

void to_json(json& j, const ExternalFontInfo& r) {
    j[g_jKey] = r.key;
    j[g_jFont] = r.font;
}

// The whole map is read as one value under a single key.
void from_json(const json& j, ExternalFontInfoMap& r) {
    bind::readValue(j, g_jExternalFontMap, r.externalFontMap);
}

void to_json(json& j, const ExternalFontInfoMap& r) {
    j[g_jExternalFontMap] = r.externalFontMap;
}

void from_json(const json& j, FontInfo& r) {
    bind::readValue(j, g_jName, r.name);
    bind::readValue(j, g_jStyle, r.style);
    bind::readValue(j, g_jFile, r.file);
}

}  // namespace lw
