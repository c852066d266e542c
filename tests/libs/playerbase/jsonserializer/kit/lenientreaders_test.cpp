/*
 * Tests the lenient readers that turn loosely typed JSON into texts or an int. getStringFromKey
 * keeps strings as they are and dumps numbers and objects to compact text. getStringsFromKey
 * flattens a member, or a whole value, into a list of such texts. getIntFromKey takes an int from
 * an integer or from the leading digits of a string, and answers 0 for anything else. Kinds that
 * cannot be converted surface as the library's type_error ids, which typeErrorId pulls out.
 */
#include "playerbase/jsonserializer/kit/lenientreaders.h"

#include <climits>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Runs f and returns the id of any json::type_error it throws, or 0 when it returns normally.
// Other exceptions propagate and fail the test.
int typeErrorId(const std::function<void()>& f) {
    try {
        f();
    } catch (const json::type_error& e) {
        return e.id;
    }
    return 0;
}

// Objects are dumped with sorted keys and raw UTF-8. 2.0 keeps its decimal point because the
// library dumps floating values that way.
TEST(GetStringFromKey, ObjectsAndNumbersAreDumpedStringsKept) {
    struct Case {
        json value;
        std::string text;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {12, "12"},
        {-3, "-3"},
        {1.5, "1.5"},
        {2.0, "2.0"},
        {json::parse(R"({"b":1,"a":"x"})"), R"({"a":"x","b":1})"},
        // A string holding JSON comes back unchanged, not escaped again.
        {R"({"k":"v\"q"})", R"({"k":"v\"q"})"},
        {json::parse(R"({"name":"微软雅黑"})"), R"({"name":"微软雅黑"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lw::getStringFromKey(c.value), c.text) << c.value.dump();
    }
}

// 302 is the library's type_error id for a value of the wrong kind, so booleans, null and arrays
// are refused rather than dumped.
TEST(GetStringFromKey, NullBooleanAndArrayRaise302) {
    for (const json& v : {json(true), json(nullptr), json::array({1})}) {
        EXPECT_EQ(typeErrorId([&] { lw::getStringFromKey(v); }), 302) << v.dump();
    }
}

// 316 is the library's id for invalid UTF-8 met while dumping, here inside an object member.
TEST(GetStringFromKey, InvalidUtf8InsideObjectRaises316) {
    json v = json::object();
    v["k"] = std::string("\xff\xfe");
    EXPECT_EQ(typeErrorId([&] { lw::getStringFromKey(v); }), 316);
}

// An array gives one text per element; an object gives its member values in key order ("a" before
// "z"); a scalar gives one text. null, an empty array, a missing key or a document that is not an
// object give an empty list.
TEST(GetStringsFromKey, MemberShapes) {
    struct Case {
        const char* doc;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {R"({"k":["a",{"b":1},2]})", {"a", R"({"b":1})", "2"}},
        {R"({"k":{"z":"1","a":{"x":0}}})", {R"({"x":0})", "1"}},
        {R"({"k":"one"})", {"one"}},
        {R"({"k":7})", {"7"}},
        {R"({"k":null})", {}},
        {R"({"k":[]})", {}},
        {R"({"other":[1]})", {}},
        {R"([{"k":[1]}])", {}},
        {R"("k")", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lw::getStringsFromKey(json::parse(c.doc), "k"), c.texts) << c.doc;
    }
}

TEST(GetStringsFromKey, WholeValueShapes) {
    struct Case {
        const char* doc;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"null", {}},
        {"[]", {}},
        {R"(["a",{"b":1},2.5])", {"a", R"({"b":1})", "2.5"}},
        {R"({"z":"1","a":{"x":0}})", {R"({"x":0})", "1"}},  // member values in key order
        {R"("{\"k\":1}")", {R"({"k":1})"}},                 // a string is never parsed
        {"-3", {"-3"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lw::getStringsFromKey(json::parse(c.doc)), c.texts) << c.doc;
    }
    // A boolean has no text form, so a whole-value false is refused with 302 just as a boolean
    // member is.
    EXPECT_EQ(typeErrorId([] { lw::getStringsFromKey(json(false)); }), 302);
}

// Each element must become one text. An element that is null, a boolean or itself an array
// therefore aborts the whole read with 302.
TEST(GetStringsFromKey, BooleanNullOrNestedArrayElementRaise302) {
    for (const char* doc : {R"({"k":true})", R"({"k":[null]})", R"({"k":["a",[1]]})"}) {
        const json v = json::parse(doc);
        EXPECT_EQ(typeErrorId([&] { lw::getStringsFromKey(v, "k"); }), 302) << doc;
    }
}

// A string is read the way the C library's integer conversion reads it: leading spaces and a sign
// are accepted, digits stop at the first other character, and no digits give 0. A number must be
// an integer, so 12.7 gives 0. 4294967297 (2^32 + 1) keeps its low 32 bits and gives 1.
TEST(GetIntFromKey, LenientCases) {
    struct Case {
        const char* doc;
        int value;
    };
    const Case cases[] = {
        {R"({"k":"12abc"})", 12},
        {R"({"k":"  -7x"})", -7},
        {R"({"k":"+5"})", 5},
        {R"({"k":"abc"})", 0},
        {R"({"k":""})", 0},
        {R"({"k":12.7})", 0},
        {R"({"k":true})", 0},
        {R"({"k":null})", 0},
        {R"({"k":{"a":1}})", 0},
        {R"({"k":[1]})", 0},
        {R"({"k":42})", 42},
        {R"({"k":-42})", -42},
        {R"({"k":4294967297})", 1},  // low 32 bits
        {R"({"other":3})", 0},
        {R"([1,2])", 0},
        // Overflowing text narrows like the C library's conversion does, without trapping.
        {R"({"k":"99999999999999999999"})", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getIntFromKey(json::parse(c.doc), "k"), c.value) << c.doc;
    }
}

}  // namespace
