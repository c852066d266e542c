/*
 * Binds the layout-level records to nlohmann JSON: rectangles, animations, sources, areas,
 * backgrounds, clock scales, and the layout and content styles of live data. Readers take each key
 * through the bind helpers, with small local helpers where a member is held as text or needs a
 * fallback. Writers assign every member as it is held. rectToFLayout stands apart: it does no JSON
 * work and only parses the texts of a DisplayRect into the floats of an FLayout.
 */
#include "playerbase/jsonserializer/model/layoutrecords.h"

#include "jsonserializer/kit/enumtables.h"
#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using nlohmann::json;

// DisplayRect uses the same four keys as Layout, but its members are held as text so that
// rectToFLayout can parse percentages.
void from_json(const json& j, DisplayRect& r) {
    bind::readValue(j, g_jX, r.x);
    bind::readValue(j, g_jY, r.y);
    bind::readValue(j, g_jWidth, r.width);
    bind::readValue(j, g_jHeight, r.height);
}

void to_json(json& j, const DisplayRect& r) {
    j[g_jX] = r.x;
    j[g_jY] = r.y;
    j[g_jWidth] = r.width;
    j[g_jHeight] = r.height;
}

void from_json(const json& j, Animation& r) {
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jDuration, r.duration);
}

void to_json(json& j, const Animation& r) {
    j[g_jType] = r.type;
    j[g_jDuration] = r.duration;
}

void from_json(const json& j, Duration& r) {
    bind::readValue(j, g_jDuration, r.duration);
}

void to_json(json& j, const Duration& r) {
    j[g_jDuration] = r.duration;
}

void from_json(const json& j, Layout& r) {
    bind::readValue(j, g_jX, r.x);
    bind::readValue(j, g_jY, r.y);
    bind::readValue(j, g_jWidth, r.width);
    bind::readValue(j, g_jHeight, r.height);
}

void to_json(json& j, const Layout& r) {
    j[g_jX] = r.x;
    j[g_jY] = r.y;
    j[g_jWidth] = r.width;
    j[g_jHeight] = r.height;
}

void from_json(const json& j, SourceRect& r) {
    bind::readValue(j, g_jStartX, r.startX);
    bind::readValue(j, g_jStartY, r.startY);
    bind::readValue(j, g_jWidth, r.width);
    bind::readValue(j, g_jHeight, r.height);
}

void to_json(json& j, const SourceRect& r) {
    j[g_jStartX] = r.startX;
    j[g_jStartY] = r.startY;
    j[g_jWidth] = r.width;
    j[g_jHeight] = r.height;
}

void from_json(const json& j, SourceRects& r) {
    bind::readValue(j, g_jLeft, r.left);
    bind::readValue(j, g_jTop, r.top);
    bind::readValue(j, g_jBottom, r.bottom);
    bind::readValue(j, g_jRight, r.right);
}

void to_json(json& j, const SourceRects& r) {
    j[g_jLeft] = r.left;
    j[g_jTop] = r.top;
    j[g_jBottom] = r.bottom;
    j[g_jRight] = r.right;
}

void from_json(const json& j, Source& r) {
    // Type and platform accept either an integer or numeric text, through readIntOrStoi.
    bind::readIntOrStoi(j, g_jType, r.type);
    bind::readIntOrStoi(j, g_jPlatform, r.platform);
}

void to_json(json& j, const Source& r) {
    j[g_jType] = r.type;
    j[g_jPlatform] = r.platform;
}

void from_json(const json& j, Area& r) {
    bind::readValue(j, g_jCountry, r.country);
    bind::readValue(j, g_jProvince, r.province);
    bind::readValue(j, g_jCity, r.city);
    bind::readValue(j, g_jCounty, r.county);
    bind::readValue(j, g_jCityCode, r.cityCode);
}

void to_json(json& j, const Area& r) {
    j[g_jCountry] = r.country;
    j[g_jProvince] = r.province;
    j[g_jCity] = r.city;
    j[g_jCounty] = r.county;
    j[g_jCityCode] = r.cityCode;
}

void from_json(const json& j, Background& r) {
    bind::readValue(j, g_jColor, r.color);
    bind::readValue(j, g_jDrawable, r.drawable);
}

void to_json(json& j, const Background& r) {
    j[g_jColor] = r.color;
    j[g_jDrawable] = r.drawable;
}

namespace {

// "enable" of a scale is held as text. It is read from a boolean, and from the texts "true"
// and "false" that the writer makes of it, so that a written clock reads back.
void readScaleEnable(const json& j, std::string& out) {
    const json* v = bind::member(j, g_jEnable);
    if (v == nullptr) {
        return;
    }
    // Only the exact texts "true" and "false" are kept as they are. Any other text, such as
    // "True", falls through to the boolean conversion below.
    if (v->is_string()) {
        const auto& text = v->get_ref<const std::string&>();
        if (text == "true" || text == "false") {
            out = text;
            return;
        }
    }
    // enable starts false, so the result is "false" whenever the conversion does not set it to
    // true.
    bool enable = false;
    bind::convert(*v, enable);
    out = enable ? "true" : "false";
}

}  // namespace

void from_json(const json& j, Scale& r) {
    readScaleEnable(j, r.enable);
    bind::readValue(j, g_jShape, r.shape);
    bind::readValue(j, g_jWidth, r.width);
    bind::readValue(j, g_jHeight, r.height);
    bind::readValue(j, g_jColor, r.color);
    bind::readFresh(j, g_jTextAttributes, r.textAttributes);
}

void to_json(json& j, const Scale& r) {
    // The text is written back as it is held, so "true" and "false" pass the check in
    // readScaleEnable on the next read.
    j[g_jEnable] = r.enable;
    j[g_jShape] = r.shape;
    j[g_jWidth] = r.width;
    j[g_jHeight] = r.height;
    j[g_jColor] = r.color;
    j[g_jTextAttributes] = r.textAttributes;
}

void from_json(const json& j, LayoutStyles& r) {
    bind::readValue(j, g_jType, r.type);
    // The horizontal alignment is taken by name only, while the writer stores the member as it is
    // held.
    bind::readEnumByName(j, g_jHorizontalAlignment, HorizontalAlignmentNames,
                         r.horizontalAlignment);
    if (const json* v = bind::member(j, g_jVerticalAlignment)) {
        std::string name;
        bind::convert(*v, name);
        // Empty text gives 1, and any other name is looked up with GetEnumIndex on the vertical
        // table, so a present but blank value is not the same as an absent key, which leaves the
        // member alone.
        r.verticalAlignment = name.empty() ? 1 : GetEnumIndex(VerticalAlignmentNames, name);
    }
    bind::readValue(j, g_jProportion, r.proportion);
}

void to_json(json& j, const LayoutStyles& r) {
    j[g_jType] = r.type;
    j[g_jHorizontalAlignment] = r.horizontalAlignment;
    j[g_jVerticalAlignment] = r.verticalAlignment;
    j[g_jProportion] = r.proportion;
}

void from_json(const json& j, RegularContents& r) {
    bind::readValue(j, g_jKey, r.key);
    bind::readValue(j, g_jUnit, r.unit);
    bind::readValue(j, g_jType, r.type);
    bind::readValue(j, g_jCompension, r.compension);
    bind::readLenientTexts(j, g_jTemplates, r.templates);
}

void to_json(json& j, const RegularContents& r) {
    j[g_jKey] = r.key;
    j[g_jUnit] = r.unit;
    j[g_jType] = r.type;
    j[g_jCompension] = r.compension;
    j[g_jTemplates] = r.templates;
}

namespace {

// Empty text returns without writing, so the field keeps its earlier value.
void textToFloat(const std::string& text, float& out) {
    if (text.empty()) {
        return;
    }
    // A '%' anywhere makes the value a fraction: "50%" gives 50 / 100 = 0.5.
    if (text.find('%') != std::string::npos) {
        out = bind::stofWithMessages(text) / 100.0f;
    } else {
        // Without '%' the text is read as an integer, so the result is always a whole number.
        out = static_cast<float>(bind::stoiWithMessages(text));
    }
}

}  // namespace

// Each field is converted on its own, and an empty one keeps whatever out already holds, so the
// caller must set out up before the call.
void rectToFLayout(const DisplayRect& rect, FLayout& out) {
    textToFloat(rect.x, out.x);
    textToFloat(rect.y, out.y);
    textToFloat(rect.width, out.width);
    textToFloat(rect.height, out.height);
}

}  // namespace lw
