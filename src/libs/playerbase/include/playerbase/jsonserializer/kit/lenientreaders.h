#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

// The value as text: objects and numbers as their compact JSON text (UTF-8 kept), strings
// unchanged. Null, booleans and arrays raise the JSON library's type error 302; invalid
// UTF-8 inside a dumped object raises type error 316.
PLAYERBASE_EXPORT std::string getStringFromKey(const nlohmann::json& value);

// The value as a list of texts: null gives none, an array one text per element, an object one
// text per member value (in key order), any other value one text. Each text is made by
// getStringFromKey, whose errors pass to the caller.
PLAYERBASE_EXPORT std::vector<std::string> getStringsFromKey(const nlohmann::json& value);

// As above for the member `key` of an object; no texts when `value` is not an object or has no
// such member.
PLAYERBASE_EXPORT std::vector<std::string> getStringsFromKey(const nlohmann::json& value,
                                                             const std::string& key);

}  // namespace lw

// The member `key` as an integer, never raising: a string is read like C's atoi, an integer
// gives its low 32 bits, anything else (or no such member) gives 0.
PLAYERBASE_EXPORT int getIntFromKey(const nlohmann::json& value, const std::string& key);
