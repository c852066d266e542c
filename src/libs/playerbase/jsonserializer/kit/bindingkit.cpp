#include "playerbase/jsonserializer/kit/bindingkit.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include <QString>

namespace lw::bind {

void throwTypeError(const json& value, const char* expected) {
    throw json::type_error::create(
        302, std::string("type must be ") + expected + ", but is " + value.type_name(), &value);
}

namespace {

// The JSON library would accept booleans for every arithmetic type and leaves out-of-range
// floating values undefined; these conversions are the explicit form of what members accept.
std::int64_t integralOf(const json& v, bool acceptBool, double low, double high) {
    switch (v.type()) {
        case json::value_t::number_integer:
            return v.get<std::int64_t>();
        case json::value_t::number_unsigned:
            return static_cast<std::int64_t>(v.get<std::uint64_t>());
        case json::value_t::number_float: {
            const double d = std::trunc(v.get<double>());
            if (!(d >= low && d <= high)) {  // also refuses NaN
                throw json::type_error::create(
                    302, "number " + v.dump() + " is out of range of the member's integer type",
                    &v);
            }
            return static_cast<std::int64_t>(d);
        }
        case json::value_t::boolean:
            if (acceptBool) {
                return v.get<bool>() ? 1 : 0;
            }
            [[fallthrough]];
        default:
            throwTypeError(v, "number");
    }
}

// Runs a standard text-to-number conversion, raising its errors with the texts that callers
// log ("invalid stoi argument", "stoi argument out of range"); libstdc++'s own texts are the
// bare function name.
template <class Convert>
auto withMessages(const char* name, Convert convert) {
    try {
        return convert();
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument(std::string("invalid ") + name + " argument");
    } catch (const std::out_of_range&) {
        throw std::out_of_range(std::string(name) + " argument out of range");
    }
}

// An integer member that also accepts text: a JSON string goes through `fromText`, any other
// value through the integer conversion.
template <class FromText>
void readIntOrText(const json& j, const std::string& key, std::int32_t& out, FromText fromText) {
    if (const json* v = member(j, key)) {
        if (v->is_string()) {
            out = fromText(v->get_ref<const std::string&>());
            return;
        }
        convert(*v, out);
    }
}

}  // namespace

int stoiWithMessages(const std::string& text) {
    return withMessages("stoi", [&text] { return std::stoi(text); });
}

long long stollWithMessages(const std::string& text) {
    return withMessages("stoll", [&text] { return std::stoll(text); });
}

float stofWithMessages(const std::string& text) {
    return withMessages("stof", [&text] { return std::stof(text); });
}

unsigned long long stoullWithMessages(const std::string& text) {
    return withMessages("stoull", [&text] { return std::stoull(text); });
}

int atoiText(const std::string& text) {
    // A long conversion narrowed to int, as the C library's atoi is, without its undefined
    // behaviour on overflow.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

void convert(const json& v, std::string& out) {
    if (!v.is_string()) {
        throwTypeError(v, "string");
    }
    out = v.get_ref<const std::string&>();
}

void convert(const json& v, bool& out) {
    if (!v.is_boolean()) {
        throwTypeError(v, "boolean");
    }
    out = v.get<bool>();
}

void convert(const json& v, std::int32_t& out) {
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // Integers keep their low 32 bits, as the library's own narrowing does.
    out = static_cast<std::int32_t>(integralOf(v, true, low, high));
}

void convertEnumValue(const json& v, std::int32_t& out) {
    if (!v.is_number()) {
        throwTypeError(v, "number");
    }
    convert(v, out);
}

void convert(const json& v, std::int64_t& out) {
    // 2^63 is the first double past the range; the last double inside it is just below.
    constexpr double low = -9223372036854775808.0;
    constexpr double high = 9223372036854774784.0;
    out = integralOf(v, false, low, high);
}

void convert(const json& v, float& out) {
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1.0f : 0.0f;
        return;
    }
    if (!v.is_number()) {
        throwTypeError(v, "number");
    }
    // Every integer fits a float's range; a floating value beyond it would convert undefined.
    const double d = v.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
        throw json::type_error::create(
            302, "number " + v.dump() + " is out of range of the member's float type", &v);
    }
    out = static_cast<float>(d);
}

void convert(const json& v, double& out) {
    if (!v.is_number()) {
        throwTypeError(v, "number");
    }
    out = v.get<double>();
}

const json& requiredMember(const json& j, const std::string& key) {
    if (!j.is_object()) {
        throw json::type_error::create(
            305, std::string("cannot use operator[] with a string argument with ") + j.type_name(),
            &j);
    }
    return j.at(key);
}

void readEnumByName(const json& j, const std::string& key, const std::vector<std::string>& names,
                    std::int32_t& out) {
    if (const json* v = member(j, key)) {
        std::string name;
        convert(*v, name);
        out = GetEnumIndex(names, name);
    }
}

void readEnumByNumberOrName(const json& j, const std::string& key,
                            const std::vector<std::string>& names, std::int32_t& out) {
    if (const json* v = member(j, key)) {
        if (v->is_number()) {
            convert(*v, out);
            return;
        }
        std::string name;
        convert(*v, name);
        out = GetEnumIndex(names, name);
    }
}

void readEnumValue(const json& j, const std::string& key, std::int32_t& out) {
    if (const json* v = member(j, key)) {
        std::int32_t value = 0;
        convertEnumValue(*v, value);
        out = value;
    }
}

void readEnumValueWidened(const json& j, const std::string& key, std::int64_t& out) {
    if (const json* v = member(j, key)) {
        std::int32_t value = 0;
        convertEnumValue(*v, value);
        out = value;
    }
}

void readInt32Widened(const json& j, const std::string& key, std::int64_t& out) {
    if (const json* v = member(j, key)) {
        std::int32_t value = 0;
        convert(*v, value);
        out = value;
    }
}

void readIntOrAtoi(const json& j, const std::string& key, std::int32_t& out) {
    readIntOrText(j, key, out, atoiText);
}

void readIntOrStoi(const json& j, const std::string& key, std::int32_t& out) {
    readIntOrText(j, key, out, stoiWithMessages);
}

void readIntOrToInt(const json& j, const std::string& key, std::int32_t& out) {
    readIntOrText(j, key, out,
                  [](const std::string& text) { return QString::fromStdString(text).toInt(); });
}

void readJsonText(const json& j, const std::string& key, std::string& out) {
    if (const json* v = member(j, key)) {
        out = dumpCompact(*v);
    }
}

void readLenientTexts(const json& j, const std::string& key, std::vector<std::string>& out) {
    for (auto& text : getStringsFromKey(j, key)) {
        out.push_back(std::move(text));
    }
}

std::string dumpCompact(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::strict);
}

}  // namespace lw::bind
