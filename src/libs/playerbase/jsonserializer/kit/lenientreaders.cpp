/*
 * Turns JSON values into text without strict typing. Objects and numbers become their compact
 * serialization, and strings are taken as they are. Arrays and objects are flattened into one text
 * per element. The keyed forms return an empty result for a non-object parent or a missing key
 * instead of throwing.
 */
#include "playerbase/jsonserializer/kit/lenientreaders.h"

#include <string>

#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using nlohmann::json;

std::string getStringFromKey(const json& value) {
    if (value.is_object() || value.is_number()) {
        // For example, 3.5 becomes "3.5" and {"a":1} becomes {"a":1} as text; the strict handler
        // throws on invalid UTF-8 instead of replacing it.
        return value.dump(-1, ' ', false, json::error_handler_t::strict);
    }
    return value.get<std::string>();
}

std::vector<std::string> getStringsFromKey(const json& value) {
    std::vector<std::string> texts;
    if (value.is_null()) {
        return texts;
    }
    // Iterating an object yields its values in key order, not its keys: {"b":"x","a":1} gives
    // {"1","x"}.
    if (value.is_array() || value.is_object()) {
        texts.reserve(value.size());
        for (const auto& element : value) {
            texts.push_back(getStringFromKey(element));
        }
        return texts;
    }
    texts.push_back(getStringFromKey(value));
    return texts;
}

std::vector<std::string> getStringsFromKey(const json& value, const std::string& key) {
    if (!value.is_object()) {
        return {};
    }
    const auto it = value.find(key);
    if (it == value.end()) {
        return {};
    }
    return getStringsFromKey(*it);
}

}  // namespace lw

int getIntFromKey(const nlohmann::json& value, const std::string& key) {
    if (!value.is_object()) {
        return 0;
    }
    const auto it = value.find(key);
    if (it == value.end()) {
        return 0;
    }
    // Text goes through atoiText, so "12abc" gives 12 and "abc" gives 0; a float such as 2.7 or a
    // boolean reaches the final return 0.
    if (it->is_string()) {
        return lw::bind::atoiText(it->get_ref<const std::string&>());
    }
    if (it->is_number_integer()) {  // signed or unsigned
        return static_cast<int>(it->get<std::int64_t>());
    }
    return 0;
}
