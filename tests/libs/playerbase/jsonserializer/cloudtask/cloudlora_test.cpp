/*
 * Checks how lw::Lora and four other types with an enable switch read from and write to JSON.
 * Table cases go through runReadCases. Each case names a document, the expected error id and
 * message, a check on the result and, optionally, a setup. A failed read keeps the keys read
 * before the failing one and leaves the later ones untouched. The writer must give exactly five
 * keys, and a filled Lora must come back unchanged after a write and a read.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloud/devicerecords.h"
#include "playerbase/jsonserializer/cloudtask/cloudlora.h"
#include "playerbase/jsonserializer/message/requestbodies.h"

namespace {

using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

// Every field is away from its default, so a check can tell which fields a read kept.
lw::Lora filled() {
    return {12, 3, true, "G-7", "MASTER"};
}

TEST(CloudLora, ReaderTable) {
    const std::vector<ReadCase<lw::Lora>> cases = {
        {"address true reads 1", R"({"address": true})", 0, "",
         [](const lw::Lora& r) { EXPECT_EQ(r.address, 1); }},
        {"address 2.7 reads 2", R"({"address": 2.7})", 0, "",
         [](const lw::Lora& r) { EXPECT_EQ(r.address, 2); }},
        {"address as digits is refused after enable", R"({"enable": true, "address": "12"})", 302,
         "type must be number, but is string",
         [](const lw::Lora& r) {
             // enable is read before address fails, so it stays true while address keeps its
             // default 0.
             EXPECT_TRUE(r.enable);
             EXPECT_EQ(r.address, 0);
         }},
        {"groupId as a number", R"({"groupId": 5})", 302, "type must be string, but is number"},
        {"enable 1 is refused first", R"({"enable": 1, "address": 4})", 302,
         "type must be boolean, but is number", [](const lw::Lora& r) { EXPECT_EQ(r.address, 0); }},
        {"only the channel changes", R"({"channel": 9})", 0, "",
         [](const lw::Lora& r) {
             // Only channel may differ from the filled start; comparing the written forms covers
             // every field at once.
             lw::Lora expected = filled();
             expected.channel = 9;
             EXPECT_EQ(written(r), written(expected));
         },
         [](lw::Lora& r) { r = filled(); }},
    };
    runReadCases(cases);
    // Documents that are not objects must leave a filled Lora as it was.
    cloudtest::expectNonObjectsChangeNothing(filled());
}

TEST(CloudLora, WritesItsFiveKeys) {
    EXPECT_EQ(written(lw::Lora{}), json::parse(R"({"address": 0, "channel": 0, "enable": false,
                                                   "groupId": "", "mode": ""})"));
    const json full = written(filled());
    // enable must be written as a JSON boolean, not as 1, or the reader would refuse it on the way
    // back.
    EXPECT_TRUE(full["enable"].is_boolean());
    lw::Lora back;
    from_json(full, back);
    EXPECT_EQ(written(back), full);
}

// The one-flag switches take a JSON boolean only, like the Lora switch.
template <class Switch>
void expectBooleanOnly(const char* name) {
    SCOPED_TRACE(name);
    Switch s{};
    const testsupport::Failure failure = testsupport::readFailure(R"({"enable": 1})", s);
    EXPECT_EQ(failure.id, 302);
    EXPECT_TRUE(failure.what.ends_with("type must be boolean, but is number")) << failure.what;
    // The failed read leaves the default false; the next line shows that the same key given as a
    // boolean is taken.
    EXPECT_FALSE(s.enable);
    EXPECT_TRUE(testsupport::read(R"({"enable": true})", s).enable);
}

TEST(CloudLora, EverySwitchTakesBooleansOnly) {
    expectBooleanOnly<lw::Lora>("Lora");
    expectBooleanOnly<lw::AccelarateEnable>("AccelarateEnable");
    expectBooleanOnly<lw::Gps>("Gps");
    expectBooleanOnly<lw::ReportSyncPlayStatusBodyDataInfo>("ReportSyncPlayStatusBodyDataInfo");
    expectBooleanOnly<lw::SyncPlayData>("SyncPlayData");
}

}  // namespace
