#pragma once

// The typed readers every record binding is written with, one per reading kind, so that a
// binding reads like its key table: one line per key, in the table's order.
//
//   void from_json(const json& j, Scene& s) {
//       bind::readValue(j, g_jId, s.id);
//       bind::readEnumByName(j, g_jType, SceneTypeNames, s.type);
//       bind::readFresh(j, g_jPage, s.page);
//       bind::readLenientList(j, g_jConstraints, s.constraints);
//   }
//
// Every reader assigns only when `j` is an object holding `key` (a null member is present).
// Wrong JSON types raise the JSON library's type error 302, which the readers let through.
// Include this header only from binding sources (here and in the playback library): it pulls in
// the whole JSON library.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/kit/enumnames.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/kit/lenientreaders.h"
#include "playerbase/playerbase_global.h"

namespace lw::bind {

using json = nlohmann::json;

// The member `key` of `j`, or nullptr when `j` is not an object or has no such member.
inline const json* member(const json& j, const std::string& key) {
    if (!j.is_object()) {
        return nullptr;
    }
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

[[noreturn]] PLAYERBASE_EXPORT void throwTypeError(const json& value, const char* expected);

// Scalar conversions. Text and booleans take only their own JSON type. 32-bit integers and
// floats also take booleans (false 0, true 1); 64-bit integers and doubles take numbers only.
// An integer member truncates a floating value toward zero and refuses one outside its range;
// a float member refuses a value beyond a float's range (type error 302 for both).
PLAYERBASE_EXPORT void convert(const json& v, std::string& out);
PLAYERBASE_EXPORT void convert(const json& v, bool& out);
PLAYERBASE_EXPORT void convert(const json& v, std::int32_t& out);
PLAYERBASE_EXPORT void convert(const json& v, std::int64_t& out);
PLAYERBASE_EXPORT void convert(const json& v, float& out);
PLAYERBASE_EXPORT void convert(const json& v, double& out);

// A 32-bit enumeration value: numbers only (low 32 bits; floating values truncated toward zero,
// refused outside the range); a boolean raises type error 302 "type must be number, but is
// boolean".
PLAYERBASE_EXPORT void convertEnumValue(const json& v, std::int32_t& out);

// Records: a fresh default record filled by the record's own reader.
template <class T>
void convert(const json& v, T& out) {
    from_json(v, out);
}

template <class T>
void convert(const json& v, std::vector<T>& out) {
    if (!v.is_array()) {
        throwTypeError(v, "array");
    }
    std::vector<T> list;
    list.reserve(v.size());
    for (const auto& element : v) {
        T item{};
        convert(element, item);
        list.push_back(std::move(item));
    }
    out = std::move(list);
}

// Texts, booleans, numbers, direct lists and nested records read fresh (a default record
// filled from the value, which then replaces the member).
template <class T>
void readValue(const json& j, const std::string& key, T& out) {
    if (const json* v = member(j, key)) {
        T value{};
        convert(*v, value);
        out = std::move(value);
    }
}

template <class T>
void readFresh(const json& j, const std::string& key, T& out) {
    readValue(j, key, out);
}

// 32-bit members read as enumeration values (readValue reads them as 32-bit integers, which
// also take booleans), and 64-bit members read through either 32-bit kind: the 32-bit result
// is widened with its sign.
PLAYERBASE_EXPORT void readEnumValue(const json& j, const std::string& key, std::int32_t& out);
PLAYERBASE_EXPORT void readEnumValueWidened(const json& j, const std::string& key,
                                            std::int64_t& out);
PLAYERBASE_EXPORT void readInt32Widened(const json& j, const std::string& key, std::int64_t& out);

// Number lists of either 32-bit kind (a std::vector or std::list of 32-bit integers): the value
// must be an array, else type error 302 "type must be array, but is ..."; the finished list
// replaces the member, a failing element leaves it as it was.
template <class List, class Convert>
void readNumberList(const json& j, const std::string& key, List& out, Convert convertElement) {
    if (const json* v = member(j, key)) {
        if (!v->is_array()) {
            throwTypeError(*v, "array");
        }
        List list;
        for (const auto& element : *v) {
            std::int32_t value = 0;
            convertElement(element, value);
            list.push_back(value);
        }
        out = std::move(list);
    }
}

template <class List>
void readInt32List(const json& j, const std::string& key, List& out) {
    readNumberList(j, key, out, [](const json& v, std::int32_t& x) { convert(v, x); });
}

template <class List>
void readEnumValueList(const json& j, const std::string& key, List& out) {
    readNumberList(j, key, out, convertEnumValue);
}

// A nested record read in place: keys missing from the nested value keep the member's values.
template <class T>
void readInPlace(const json& j, const std::string& key, T& out) {
    if (const json* v = member(j, key)) {
        from_json(*v, out);
    }
}

// A member the record cannot do without: a value that is not an object raises type error 305
// (as the library's keyed lookup does), a missing key out_of_range 403. The converted value
// replaces `out` only once it is read.
PLAYERBASE_EXPORT const json& requiredMember(const json& j, const std::string& key);

template <class T>
void readRequired(const json& j, const std::string& key, T& out) {
    T value{};
    convert(requiredMember(j, key), value);
    out = std::move(value);
}

// Enumerations. By name: the value must be a text, looked up in the table (unknown names
// give 0). By number or name: a JSON number is taken as the value itself.
PLAYERBASE_EXPORT void readEnumByName(const json& j, const std::string& key,
                                      const std::vector<std::string>& names, std::int32_t& out);
PLAYERBASE_EXPORT void readEnumByNumberOrName(const json& j, const std::string& key,
                                              const std::vector<std::string>& names,
                                              std::int32_t& out);

// std::stoi and std::stof, raising with the messages callers log: "invalid stoi argument",
// "stoi argument out of range" (and the same for stof).
PLAYERBASE_EXPORT int stoiWithMessages(const std::string& text);
PLAYERBASE_EXPORT float stofWithMessages(const std::string& text);
// std::stoll: "invalid stoll argument", "stoll argument out of range".
PLAYERBASE_EXPORT long long stollWithMessages(const std::string& text);
// std::stoull likewise ("invalid stoull argument", "stoull argument out of range"): a minus
// sign negates modulo 2^64, so "-1" gives the largest value.
PLAYERBASE_EXPORT unsigned long long stoullWithMessages(const std::string& text);
// C's atoi: leading white space, an optional sign and decimal digits; 0 without digits.
PLAYERBASE_EXPORT int atoiText(const std::string& text);

// Integers that also accept numeric text, each converting the text its own way.
PLAYERBASE_EXPORT void readIntOrAtoi(const json& j, const std::string& key, std::int32_t& out);
PLAYERBASE_EXPORT void readIntOrStoi(const json& j, const std::string& key, std::int32_t& out);
PLAYERBASE_EXPORT void readIntOrToInt(const json& j, const std::string& key, std::int32_t& out);

// A member kept as its compact JSON text, whatever its type.
PLAYERBASE_EXPORT void readJsonText(const json& j, const std::string& key, std::string& out);

// Lenient lists: texts from getStringsFromKey, appended to what the list already holds.
PLAYERBASE_EXPORT void readLenientTexts(const json& j, const std::string& key,
                                        std::vector<std::string>& out);

template <class T>
void readLenientList(const json& j, const std::string& key, std::vector<T>& out) {
    const std::vector<std::string> texts = getStringsFromKey(j, key);
    // One allocation for a long list; a list read again and again still grows geometrically.
    if (out.capacity() < out.size() + texts.size()) {
        out.reserve(std::max(out.size() + texts.size(), 2 * out.capacity()));
    }
    for (const auto& text : texts) {
        const json parsed = parseJson(text);
        T item{};
        from_json(parsed, item);
        out.push_back(std::move(item));
    }
}

// Writers of the few records that put a new object of exactly their keys in place of the
// target, whatever the target held (the other writers set their keys on it):
//   void to_json(json& j, const HostData& r) {
//       bind::writeReplacing(j, [&r](json& o) { o[g_jUrl] = r.url; });
//   }
template <class Write>
void writeReplacing(json& j, Write&& write) {
    json fresh = json::object();
    write(fresh);
    j = std::move(fresh);
}

// Enumerations written by name.
inline void writeEnumName(json& j, const std::string& key, const std::vector<std::string>& names,
                          std::int32_t value) {
    j[key] = GetEnumName(names, value);
}

// Compact text, UTF-8 kept, as every document this library writes.
PLAYERBASE_EXPORT std::string dumpCompact(const json& j);

}  // namespace lw::bind
