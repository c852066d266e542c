/*
 * Tests the bind helpers that from_json functions call to read one key each into a record member.
 * They cover plain values with numeric conversion, enumerations by number or by name, lenient
 * lists, nested records, raw JSON text, numbers given as text, and the writers. Outer binds one
 * member per helper, and each member starts at a distinct value, so a member still at its start
 * value shows that its key was not taken. Wrong types raise nlohmann::json type_error 302 with the
 * library's own message. readFailure reports that id and text, and reports id 0 when the read
 * succeeds.
 */
#include "playerbase/jsonserializer/kit/bindingkit.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/jsontesting.h"

using nlohmann::json;
using testsupport::readFailure;

namespace sample {

namespace bind = lw::bind;

// A small record bound with the kit, standing for the model's records.
struct Inner {
    // These defaults differ from the {32, "outer"} that Outer gives its nested members, so a test
    // can tell whether a read began from a new Inner or from the existing member.
    int size = 16;
    std::string name = "inner";
};

void from_json(const json& j, Inner& r) {
    bind::readValue(j, "size", r.size);
    bind::readValue(j, "name", r.name);
}

struct Outer {
    std::string text = "keep";
    bool flag = false;
    int number = -1;
    std::int64_t big = -1;
    float ratio = 0.5f;
    double precise = 0.25;
    int kind = 3;
    int byName = 1;
    std::vector<int> ids;
    std::vector<Inner> items;
    std::vector<std::string> tags{"first"};
    Inner fresh{32, "outer"};
    Inner inPlace{32, "outer"};
    std::string metadata;
};

// A name's position is its value, e.g. "TWO" reads as 2.
const std::vector<std::string> kKinds = {"ZERO", "ONE", "TWO"};

// Keys are read in this order, and a throw stops the rest, so members after the failing key keep
// their start values.
void from_json(const json& j, Outer& r) {
    bind::readValue(j, "text", r.text);
    bind::readValue(j, "flag", r.flag);
    bind::readValue(j, "number", r.number);
    bind::readValue(j, "big", r.big);
    bind::readValue(j, "ratio", r.ratio);
    bind::readValue(j, "precise", r.precise);
    bind::readEnumByNumberOrName(j, "kind", kKinds, r.kind);
    bind::readEnumByName(j, "byName", kKinds, r.byName);
    bind::readValue(j, "ids", r.ids);
    bind::readLenientList(j, "items", r.items);
    bind::readLenientTexts(j, "tags", r.tags);
    bind::readFresh(j, "fresh", r.fresh);
    bind::readInPlace(j, "inPlace", r.inPlace);
    bind::readJsonText(j, "metadata", r.metadata);
}

}  // namespace sample

namespace {

namespace bind = lw::bind;

TEST(BindingKit, NonObjectValuesKeepEveryDefault) {
    // A document that is not an object, and an object with no keys, both leave every member
    // unchanged without throwing.
    for (const char* doc : {"[]", "null", "\"text\"", "5", "true", "{}"}) {
        sample::Outer r;
        sample::from_json(json::parse(doc), r);
        EXPECT_EQ(r.text, "keep") << doc;
        EXPECT_EQ(r.number, -1) << doc;
        EXPECT_EQ(r.tags, std::vector<std::string>{"first"}) << doc;
        EXPECT_EQ(r.fresh.size, 32) << doc;
    }
}

TEST(BindingKit, NumericConversions) {
    struct Case {
        const char* doc;
        int number;
        std::int64_t big;
    };
    // Floating values truncate toward zero (7.9 to 7, -7.9 to -7). Booleans become 1 or 0.
    // 9007199254740993 (2^53+1) arrives exactly in the int64 member. 4294967297 (2^32+1) keeps
    // only its low 32 bits, which gives 1.
    const Case cases[] = {
        {R"({"number":7.9,"big":7.9})", 7, 7},
        {R"({"number":-7.9,"big":-7.9})", -7, -7},
        {R"({"number":true})", 1, -1},
        {R"({"number":false})", 0, -1},
        {R"({"number":2147483647.0})", 2147483647, -1},
        {R"({"big":9007199254740993})", -1, 9007199254740993LL},
        {R"({"number":4294967297})", 1, -1},  // integers keep their low 32 bits
    };
    for (const auto& c : cases) {
        sample::Outer r;
        sample::from_json(json::parse(c.doc), r);
        EXPECT_EQ(r.number, c.number) << c.doc;
        EXPECT_EQ(r.big, c.big) << c.doc;
    }
    sample::Outer r;
    // A boolean read into the float member gives 1.0, and the integer 3 read into the double
    // member gives 3.0.
    sample::from_json(json::parse(R"({"ratio":true,"precise":3})"), r);
    EXPECT_FLOAT_EQ(r.ratio, 1.0f);
    EXPECT_DOUBLE_EQ(r.precise, 3.0);
}

TEST(BindingKit, WrongTypesRaise302WithTheLibraryTexts) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // Each document holds one bad key. The string member refuses null, "kind" takes a number or a
    // string but not a boolean, and "byName" takes only a string.
    const Case cases[] = {
        {R"({"text":null})", "type must be string, but is null"},
        {R"({"text":5})", "type must be string, but is number"},
        {R"({"flag":1})", "type must be boolean, but is number"},
        {R"({"number":"5"})", "type must be number, but is string"},
        {R"({"big":true})", "type must be number, but is boolean"},
        {R"({"precise":false})", "type must be number, but is boolean"},
        {R"({"ids":{"a":1}})", "type must be array, but is object"},
        {R"({"ids":[1,"2"]})", "type must be number, but is string"},
        {R"({"kind":true})", "type must be string, but is boolean"},
        {R"({"byName":1})", "type must be string, but is number"},
        {R"({"byName":null})", "type must be string, but is null"},
        {R"({"tags":[true]})", "type must be string, but is boolean"},
    };
    for (const auto& c : cases) {
        sample::Outer r;
        const testsupport::Failure f = readFailure(c.doc, r);
        EXPECT_EQ(f.id, 302) << c.doc;
        EXPECT_NE(f.what.find(c.message), std::string::npos) << f.what;
    }
}

// Unlike integers, which keep their low bits, floating values outside the member's integer range
// are refused: 2147483648.0 is one past INT_MAX. Both members keep -1.
TEST(BindingKit, FloatingOutsideTheIntegerRangeIsRefused) {
    for (const char* doc : {R"({"number":2147483648.0})", R"({"number":-2147483649.5})",
                            R"({"number":1e300})", R"({"big":1e19})", R"({"big":-1e19})"}) {
        sample::Outer r;
        EXPECT_EQ(readFailure(doc, r).id, 302) << doc;
        EXPECT_EQ(r.number, -1) << doc;
        EXPECT_EQ(r.big, -1) << doc;
    }
}

TEST(BindingKit, FloatMembersRefuseNumbersBeyondTheirRange) {
    struct Case {
        const char* doc;
        float ratio;  // 0.5: kept
        bool refused;
    };
    // The limit is float's largest finite value, about 3.4028e38, so 3.5e38 is refused and 3.4e38
    // is kept. 1e-300 underflows to 0 and is accepted, and 2^64-1 is accepted because it is inside
    // float's range.
    const Case cases[] = {
        {R"({"ratio":1e300})", 0.5f, true},
        {R"({"ratio":-1e300})", 0.5f, true},
        {R"({"ratio":3.5e38})", 0.5f, true},
        {R"({"ratio":3.4e38})", 3.4e38f, false},
        {R"({"ratio":-3.4e38})", -3.4e38f, false},
        {R"({"ratio":1e-300})", 0.0f, false},
        {R"({"ratio":18446744073709551615})", 18446744073709551615.0f, false},
    };
    for (const auto& c : cases) {
        sample::Outer r;
        const testsupport::Failure f = readFailure(c.doc, r);
        EXPECT_EQ(f.id, c.refused ? 302 : 0) << c.doc;
        if (c.refused) {
            EXPECT_NE(f.what.find("is out of range of the member's float type"), std::string::npos)
                << f.what;
        }
        EXPECT_EQ(r.ratio, c.ratio) << c.doc;
    }
}

TEST(BindingKit, FieldsReadBeforeAFailureKeepTheirValues) {
    sample::Outer r;
    // "text" is read, "number" throws on the array, and "kind" is never reached.
    EXPECT_EQ(readFailure(R"({"text":"new","number":[1],"kind":"TWO"})", r).id, 302);
    EXPECT_EQ(r.text, "new");
    EXPECT_EQ(r.kind, 3);  // after the failing key: untouched
}

TEST(BindingKit, EnumerationsByNumberOrName) {
    struct Case {
        const char* doc;
        int kind;
    };
    // Names must match exactly, so "two" and "" give 0. Numbers are taken as given, even outside
    // the table (9) or negative (-4), and 2.9 truncates to 2.
    const Case cases[] = {
        {R"({"kind":"TWO"})", 2}, {R"({"kind":"two"})", 0}, {R"({"kind":""})", 0},
        {R"({"kind":9})", 9},     {R"({"kind":2.9})", 2},   {R"({"kind":-4})", -4},
    };
    for (const auto& c : cases) {
        sample::Outer r;
        sample::from_json(json::parse(c.doc), r);
        EXPECT_EQ(r.kind, c.kind) << c.doc;
    }
}

TEST(BindingKit, EnumerationsByNameLookTheTextUp) {
    // Numbers are refused (see WrongTypesRaise302WithTheLibraryTexts); an unknown name is 0.
    struct Case {
        const char* doc;
        int byName;
    };
    // The trailing space and the different case both fail the exact match and give 0; an object
    // without the key keeps the start value 1.
    const Case cases[] = {
        {R"({"byName":"TWO"})", 2},
        {R"({"byName":"TWO "})", 0},
        {R"({"byName":"Two"})", 0},
        {R"({})", 1},
    };
    for (const auto& c : cases) {
        sample::Outer r;
        sample::from_json(json::parse(c.doc), r);
        EXPECT_EQ(r.byName, c.byName) << c.doc;
    }
}

TEST(BindingKit, NestedRecordsFreshVersusInPlace) {
    sample::Outer r;
    // readFresh reads into a new Inner, so size falls back to 16; readInPlace reads over the
    // member, so its 32 survives.
    sample::from_json(json::parse(R"({"fresh":{"name":"x"},"inPlace":{"name":"x"}})"), r);
    EXPECT_EQ(r.fresh.name, "x");
    EXPECT_EQ(r.fresh.size, 16);  // the nested type's default, not the member's previous 32
    EXPECT_EQ(r.inPlace.name, "x");
    EXPECT_EQ(r.inPlace.size, 32);

    // Even a value that is not an object replaces the fresh member with a default Inner, so the
    // earlier "x" becomes "inner".
    sample::from_json(json::parse(R"({"fresh":"not an object"})"), r);
    EXPECT_EQ(r.fresh.name, "inner");
}

TEST(BindingKit, LenientListsAcceptEveryShapeAndAppend) {
    struct Case {
        const char* doc;
        std::vector<std::string> names;
    };
    // Each element may be an object or JSON text, and the container may be an array, an object
    // (taken in key order, so "a" before "z"), or one JSON text. null and [] add nothing. Items
    // are always appended after the existing "held".
    const Case cases[] = {
        {R"({"items":[{"name":"a"},{"name":"b"}]})", {"a", "b"}},
        {R"({"items":["{\"name\":\"a\"}","{\"name\":\"b\"}"]})", {"a", "b"}},
        {R"({"items":{"z":{"name":"z"},"a":{"name":"a"}}})", {"a", "z"}},
        {R"({"items":"{\"name\":\"one\"}"})", {"one"}},
        {R"({"items":null})", {}},
        {R"({"items":[]})", {}},
    };
    for (const auto& c : cases) {
        sample::Outer r;
        r.items.push_back({1, "held"});
        sample::from_json(json::parse(c.doc), r);
        std::vector<std::string> names;
        for (const auto& item : r.items) {
            names.push_back(item.name);
        }
        std::vector<std::string> expected{"held"};
        expected.insert(expected.end(), c.names.begin(), c.names.end());
        EXPECT_EQ(names, expected) << c.doc;
    }

    sample::Outer r;
    // Lenient texts turn the number 2 into "2" and append after "first".
    sample::from_json(json::parse(R"({"tags":["a",2]})"), r);
    EXPECT_EQ(r.tags, (std::vector<std::string>{"first", "a", "2"}));

    // A text element that is not valid JSON throws parse_error, not a type error.
    EXPECT_THROW(sample::from_json(json::parse(R"({"items":["not json"]})"), r), json::parse_error);
}

TEST(BindingKit, DirectListOfRecordsDoesNotParseTextElements) {
    struct Holder {
        std::vector<sample::Inner> list;
    } h;
    // Plain readValue hands a string element to Inner's from_json, which ignores anything that is
    // not an object, so that element keeps its defaults.
    bind::readValue(json::parse(R"({"l":["{\"name\":\"a\"}",{"name":"b"}]})"), "l", h.list);
    ASSERT_EQ(h.list.size(), 2u);
    EXPECT_EQ(h.list[0].name, "inner");
    EXPECT_EQ(h.list[1].name, "b");
}

TEST(BindingKit, JsonTextMembersKeepCompactText) {
    struct Case {
        const char* doc;
        const char* text;
    };
    // The stored text is a compact dump: keys sorted, spaces dropped, strings keep their quotes,
    // and null becomes "null".
    const Case cases[] = {
        {R"({"metadata":{ "b" : 1, "a" : "微软" }})", R"({"a":"微软","b":1})"},
        {R"({"metadata":"quoted"})", R"("quoted")"},
        {R"({"metadata":null})", "null"},
        {R"({"metadata":[1, 2]})", "[1,2]"},
    };
    for (const auto& c : cases) {
        sample::Outer r;
        sample::from_json(json::parse(c.doc), r);
        EXPECT_EQ(r.metadata, c.text) << c.doc;
    }
}

TEST(BindingKit, NumericTextForms) {
    struct Case {
        const char* doc;
        int atoi;
        int toInt;
    };
    // readIntOrAtoi takes the leading digits, as atoi does ("12abc" gives 12, "x" gives 0).
    // readIntOrToInt gives 0 unless the whole text is a number. Both accept a leading space and
    // take plain numbers directly.
    const Case cases[] = {
        {R"({"v":"12abc"})", 12, 0}, {R"({"v":"42"})", 42, 42}, {R"({"v":" 7"})", 7, 7},
        {R"({"v":9})", 9, 9},        {R"({"v":"x"})", 0, 0},
    };
    for (const auto& c : cases) {
        const json j = json::parse(c.doc);
        int a = -1;
        int t = -1;
        bind::readIntOrAtoi(j, "v", a);
        bind::readIntOrToInt(j, "v", t);
        EXPECT_EQ(a, c.atoi) << c.doc;
        EXPECT_EQ(t, c.toInt) << c.doc;
    }
    int s = -1;
    // readIntOrStoi acts like std::stoi: it takes the leading digits, throws invalid_argument when
    // there are none, and throws out_of_range beyond int.
    bind::readIntOrStoi(json::parse(R"({"v":"15px"})"), "v", s);
    EXPECT_EQ(s, 15);
    EXPECT_THROW(bind::readIntOrStoi(json::parse(R"({"v":"px"})"), "v", s), std::invalid_argument);
    EXPECT_THROW(bind::readIntOrStoi(json::parse(R"({"v":"99999999999"})"), "v", s),
                 std::out_of_range);
}

TEST(BindingKit, EnumerationValuesAreNumbersOnly) {
    struct Case {
        const char* doc;
        int value;  // -1: kept
        const char* failure;
    };
    // Only numbers are accepted. Floating values truncate, integers keep their low 32 bits (2^32+1
    // gives 1), and floating values outside int are refused. Booleans are refused, unlike a plain
    // int read.
    const Case cases[] = {
        {R"({"v":7.9})", 7, nullptr},
        {R"({"v":-2.9})", -2, nullptr},
        {R"({"v":4294967297})", 1, nullptr},
        {R"({"v":2147483647})", 2147483647, nullptr},
        {R"({"v":true})", -1, "type must be number, but is boolean"},
        {R"({"v":"1"})", -1, "type must be number, but is string"},
        {R"({"v":null})", -1, "type must be number, but is null"},
        {R"({"v":2147483648.0})", -1, "is out of range of the member's integer type"},
    };
    for (const auto& c : cases) {
        int value = -1;
        try {
            bind::readEnumValue(json::parse(c.doc), "v", value);
            EXPECT_EQ(c.failure, nullptr) << c.doc;
        } catch (const json::type_error& e) {
            ASSERT_NE(c.failure, nullptr) << c.doc;
            EXPECT_EQ(e.id, 302);
            EXPECT_NE(std::string(e.what()).find(c.failure), std::string::npos) << e.what();
        }
        EXPECT_EQ(value, c.value) << c.doc;
    }
}

TEST(BindingKit, ThirtyTwoBitReadsWidenWithTheirSign) {
    struct Case {
        const char* doc;
        std::int64_t asInteger;      // readInt32Widened; 99: refused
        std::int64_t asEnumeration;  // readEnumValueWidened; 99: refused
    };
    // The value is cut to its low 32 bits and then sign-extended into the 64-bit member.
    // 4294967295 has all 32 bits set, so it gives -1; 2147483648 gives INT_MIN; 5000000000 -
    // 4294967296 = 705032704. Only the enumeration form refuses the boolean. A preset of 99 that
    // stays means the read was refused.
    const Case cases[] = {
        {R"({"v":-1})", -1, -1},
        {R"({"v":4294967295})", -1, -1},  // the low 32 bits, then the sign
        {R"({"v":2147483648})", -2147483648LL, -2147483648LL},
        {R"({"v":5000000000})", 705032704, 705032704},
        {R"({"v":-2.9})", -2, -2},
        {R"({"v":true})", 1, 99},
        {R"({"v":"1"})", 99, 99},
    };
    for (const auto& c : cases) {
        const json j = json::parse(c.doc);
        std::int64_t integer = 99;
        std::int64_t enumeration = 99;
        try {
            bind::readInt32Widened(j, "v", integer);
        } catch (const json::type_error&) {
        }
        try {
            bind::readEnumValueWidened(j, "v", enumeration);
        } catch (const json::type_error&) {
        }
        EXPECT_EQ(integer, c.asInteger) << c.doc;
        EXPECT_EQ(enumeration, c.asEnumeration) << c.doc;
    }
}

TEST(BindingKit, NumberListsOfBothKindsReplaceTheMemberWhenComplete) {
    const json j = json::parse(R"({"mixed":[true,2.9,4294967297,-1],"numbers":[0,7],
                                  "text":"1","late":[1,"2"]})");
    std::vector<int> integers{9};
    // Each element converts as a plain int read would: true to 1, 2.9 to 2, 2^32+1 to 1. The old 9
    // is gone because the member is replaced, not appended to.
    bind::readInt32List(j, "mixed", integers);
    EXPECT_EQ(integers, (std::vector<int>{1, 2, 1, -1}));
    std::list<int> enumerations{9};
    bind::readEnumValueList(j, "numbers", enumerations);
    EXPECT_EQ(enumerations, (std::list<int>{0, 7}));

    struct Case {
        const char* key;
        const char* message;
    };
    const Case failures[] = {
        {"mixed", "type must be number, but is boolean"},
        {"text", "type must be array, but is string"},
        {"late", "type must be number, but is string"},
    };
    // A bad container or any bad element leaves the member untouched, so it is assigned only after
    // every element has converted.
    for (const auto& f : failures) {
        std::vector<int> kept{9};
        try {
            bind::readEnumValueList(j, f.key, kept);
            ADD_FAILURE() << f.key;
        } catch (const json::type_error& e) {
            EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(kept, std::vector<int>{9}) << f.key;
    }
    std::vector<int> untouched{9};
    // A key the document lacks, or a document that is not an object, leaves the list unchanged.
    bind::readInt32List(j, "absent", untouched);
    bind::readEnumValueList(json::parse("[1]"), "mixed", untouched);
    EXPECT_EQ(untouched, std::vector<int>{9});
}

TEST(BindingKit, ReplacingWritersLeaveOnlyTheirKeys) {
    // writeReplacing resets the target to an empty object whatever it held, so only the keys the
    // callback writes remain, and an empty callback leaves {}.
    for (const char* target : {"null", R"({"x":1,"a":0})", "[1]", "\"text\""}) {
        json j = json::parse(target);
        bind::writeReplacing(j, [](json& o) { o["a"] = 1; });
        EXPECT_EQ(bind::dumpCompact(j), R"({"a":1})") << target;
    }
    json j = json::parse(R"({"x":1})");
    bind::writeReplacing(j, [](json&) {});
    EXPECT_EQ(bind::dumpCompact(j), "{}");
}

TEST(BindingKit, WritersEmitNamesAndEmptyTexts) {
    json j;
    bind::writeEnumName(j, "kind", sample::kKinds, 1);
    // 5 is outside the three-entry table, so the written name is empty text rather than an error.
    bind::writeEnumName(j, "bad", sample::kKinds, 5);
    EXPECT_EQ(bind::dumpCompact(j), R"({"bad":"","kind":"ONE"})");
}

}  // namespace
