/*
 * Checks how the orvane configuration records are written to JSON and read back, against a golden
 * fixture and against inline documents. fullConfig builds the record the fixture describes, so
 * writing it must reproduce the fixture, and reading the fixture must restore it except for the
 * binding data. The remaining tests pin per-record reading rules: which keys are required, which
 * members are already assigned when a read stops partway, how integers and flags convert, and
 * which records are rebuilt from defaults rather than updated. Failures are compared by nlohmann
 * exception id: 302 for a wrong type, 305 for string indexing on a non-object, 403 for a missing
 * key.
 */
#include "playerbase/jsonserializer/config/lworvaneconfig.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/jsontesting.h"

namespace {

using nlohmann::json;
using testsupport::read;
using testsupport::readFailure;
using testsupport::written;

// The record the fixture "confini/orvaneconfig.json" describes.
lworvaneconfig::OrvaneConfig fullConfig() {
    // Every member gets a value that differs from its default, so any member the writer skips or a
    // reader leaves untouched shows up as a difference from the fixture.
    lworvaneconfig::OrvaneConfig c;
    c.displayConfiguration.layout = {"0", "10", "1920", "1080"};
    c.displayConfiguration.isFullScreen = false;
    c.displayConfiguration.topType = "ALWAYS";
    c.mediaPath = "/data/media";
    c.jobPath = "/data/job";
    c.programPath = "/data/program";
    c.playlogPath = "/data/playlog";
    c.playerBindingInfo.isBind = false;
    c.playerBindingInfo.baseUrl = "https://cloud.example.com";
    c.playerBindingInfo.username = "operator";
    c.playerBindingInfo.password = "s3cret";
    // The default document later in this file holds only playerList and token under data, so this
    // detail text never reaches the written form or the golden comparison.
    c.playerBindingInfo.data.detail = "not written";
    c.playerBindingInfo.data.token = "tok-1";
    // The entry is built in the order name, isUsed, identifier, playerIdentifier,
    // litePlayerRegister, as the written form in PlayerListWritersReplaceTheirTarget confirms.
    c.playerBindingInfo.data.playerList.push_back({"大厅", true, "id-1", "p-1", false});
    c.requestInfo = {"tok-2", "p-1", "id-1", "大厅", "https://cloud.example.com/api"};
    c.requestUrls = {"https://cloud.example.com/plan", "https://cloud.example.com/conf",
                     "https://cloud.example.com/job"};
    // trafficSize 1024 comes first, and AFailedReadKeepsWhatWasAssignedBefore relies on that value
    // to show that trafficInfo was read before the failure.
    c.trafficInfo = {1024, -1, 512, 30, false};
    c.timingInfo.enable = false;
    c.timingInfo.ntp = {false, "ntp.example.com"};
    c.isSyncPlay = true;
    c.updateState = 2;
    c.screenState = 1;
    c.windowId = 7;
    return c;
}

TEST(OrvaneConfig, WrittenFullRecordMatchesTheGoldenDocument) {
    // loadFixture yields a parsed json value and nlohmann objects compare by content, so key order
    // and spacing in the fixture file do not affect this comparison.
    EXPECT_EQ(written(fullConfig()), testsupport::loadFixture("confini/orvaneconfig.json"));
}

TEST(OrvaneConfig, DefaultRecordIsWrittenWithItsDefaults) {
    // These are the defaults the writer emits. The flags isFullScreen, isBind, isNeedClear, enable
    // and ntpenable default to true and isSyncPlay to false; strings are empty and numbers are
    // zero. Binding data shows only playerList and token.
    EXPECT_EQ(written(lworvaneconfig::OrvaneConfig{}), json::parse(R"({
        "displayConfiguration": {"layout": {"x": "", "y": "", "width": "", "height": ""},
                                 "isFullScreen": true, "topType": ""},
        "mediaPath": "", "jobPath": "", "programPath": "", "playlogPath": "",
        "playerBindingInfo": {"isBind": true, "baseUrl": "", "username": "", "password": "",
                              "data": {"playerList": [], "token": ""}},
        "requestInfo": {"token": "", "playerIdentifier": "", "identifier": "", "name": "",
                        "url": ""},
        "requestUrls": {"planUrl": "", "confUrl": "", "jobUrl": ""},
        "trafficInfo": {"trafficSize": 0, "resetTempSize": 0, "tempSize": 0, "time": 0,
                        "isNeedClear": true},
        "timingInfo": {"enable": true, "ntp": {"ntpenable": true, "server": ""}},
        "isSyncPlay": false, "updateState": 0, "screenState": 0, "windowId": 0})"));
}

TEST(OrvaneConfig, ReadingTheGoldenDocumentRestoresAllButTheBindingData) {
    const json golden = testsupport::loadFixture("confini/orvaneconfig.json");
    lworvaneconfig::OrvaneConfig record = fullConfig();
    // Seeding the token with "before" separates two outcomes: data is not taken from the fixture,
    // and it is not kept either. The binding record is rebuilt from defaults, so data comes out as
    // an empty list and an empty token.
    record.playerBindingInfo.data.token = "before";
    lworvaneconfig::from_json(golden, record);

    json expected = golden;
    expected["playerBindingInfo"]["data"] = json::parse(R"({"playerList": [], "token": ""})");
    EXPECT_EQ(written(record), expected);
}

TEST(OrvaneConfig, RequiredKeysMustBeThere) {
    struct Case {
        const char* doc;
        int id;
    };
    // The root cases (array, string, null) fail with 305 because the reader indexes the root by
    // key. A non-object "ntp" fails the same way. A missing key gives 403, and an integer where a
    // boolean flag is expected gives 302.
    const Case cases[] = {
        {R"({"enable": true})", 403},  // "ntp" missing
        {R"([])", 305},
        {R"("x")", 305},
        {R"(null)", 305},
        {R"({"enable": true, "ntp": 5})", 305},  // a nested value that is not an object
        {R"({"enable": true, "ntp": {"ntpenable": true}})", 403},
        {R"({"enable": 1, "ntp": {"ntpenable": true, "server": ""}})", 302},
    };
    for (const Case& c : cases) {
        // A fresh TimingInfo for each case stops a partial read of one document from changing what
        // the next case sees.
        lworvaneconfig::TimingInfo timing;
        EXPECT_EQ(readFailure(c.doc, timing).id, c.id) << c.doc;
    }
}

TEST(OrvaneConfig, AFailedReadKeepsWhatWasAssignedBefore) {
    lworvaneconfig::OrvaneConfig record;
    json doc = testsupport::loadFixture("confini/orvaneconfig.json");
    // With ntp gone, reading timingInfo raises out_of_range (403). Members read earlier keep their
    // new values; timingInfo itself and later members keep their old ones.
    doc["timingInfo"].erase("ntp");
    EXPECT_THROW(lworvaneconfig::from_json(doc, record), json::out_of_range);
    EXPECT_EQ(record.trafficInfo.trafficSize, 1024);  // read before "timingInfo"
    // enable keeps its default of true because the nested record is read into a separate value and
    // assigned only when that whole read succeeds.
    EXPECT_TRUE(record.timingInfo.enable);            // the nested record was not assigned
    EXPECT_EQ(record.windowId, 0);                    // never reached

    lworvaneconfig::TrafficInfo traffic;
    // trafficSize is assigned 5 before resetTempSize, a string, raises 302. Within one record,
    // members are written as they are read, so an earlier member keeps its new value after a later
    // failure.
    EXPECT_EQ(readFailure(R"({"trafficSize": 5, "resetTempSize": "7"})", traffic).id, 302);
    EXPECT_EQ(traffic.trafficSize, 5);
}

TEST(OrvaneConfig, IntsTakeNumbersAndBooleansFlagsOnlyBooleans) {
    const auto traffic = read<lworvaneconfig::TrafficInfo>(
        R"({"trafficSize": 12.9, "resetTempSize": -3.7, "tempSize": false, "time": true,
            "isNeedClear": false})");
    // Integer members accept floating-point numbers and truncate toward zero: 12.9 becomes 12 and
    // -3.7 becomes -3.
    EXPECT_EQ(traffic.trafficSize, 12);
    EXPECT_EQ(traffic.resetTempSize, -3);
    // Booleans are accepted for integer members too: false becomes 0 and true becomes 1. In the
    // other direction, a boolean member accepts only a boolean.
    EXPECT_EQ(traffic.tempSize, 0);
    EXPECT_EQ(traffic.time, 1);
    EXPECT_FALSE(traffic.isNeedClear);

    lworvaneconfig::TrafficInfo failing;
    const auto failure = readFailure(
        R"({"trafficSize": 1, "resetTempSize": 1, "tempSize": 1, "time": 1, "isNeedClear": 1})",
        failing);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be boolean, but is number"), std::string::npos);
}

TEST(OrvaneConfig, DisplayConfigurationReadsOnlyThePresentKeys) {
    lworvaneconfig::DisplayConfiguration display;
    display.layout = {"1", "2", "3", "4"};
    display.isFullScreen = false;
    // Read directly, DisplayConfiguration assigns only the keys present, so the layout and
    // isFullScreen set above survive a document that holds only topType.
    display = read(R"({"topType": "NEVER"})", display);
    EXPECT_EQ(display.topType, "NEVER");
    EXPECT_EQ(display.layout.width, "3");
    EXPECT_FALSE(display.isFullScreen);

    // A non-object document is skipped without an exception, unlike TimingInfo, where the same
    // input raises 305.
    display = read(R"([1, 2])", display);  // not an object: nothing read, nothing raised
    EXPECT_EQ(display.topType, "NEVER");

    display = read(R"({"layout": {"x": "5", "y": "6", "width": "7", "height": "8"}})", display);
    EXPECT_EQ(display.layout.x, "5");
    EXPECT_EQ(display.layout.height, "8");
    // A present layout must hold all four keys; with only x, the read raises 403 and leaves the
    // layout read just before unchanged.
    EXPECT_EQ(readFailure(R"({"layout": {"x": "5"}})", display).id, 403);
    EXPECT_EQ(display.layout.x, "5");

    // Inside an OrvaneConfig the display configuration is read fresh.
    json doc = testsupport::loadFixture("confini/orvaneconfig.json");
    doc["displayConfiguration"] = json::parse(R"({"topType": "PLAYING"})");
    // As a member of OrvaneConfig, the display configuration is rebuilt from defaults before its
    // keys are read, so isFullScreen returns to true and layout.x to empty even though fullConfig
    // set them.
    const auto config = read<lworvaneconfig::OrvaneConfig>(doc.dump(), fullConfig());
    EXPECT_TRUE(config.displayConfiguration.isFullScreen);
    EXPECT_EQ(config.displayConfiguration.layout.x, "");
}

TEST(OrvaneConfig, ItemsAreReadAsAWholeList) {
    lworvaneconfig::OrvaneConfigItems items;
    items.Items.push_back({"old", "value"});

    // An absent Items key keeps the existing list, an empty array clears it, and an object in its
    // place raises 302 without changing the list.
    EXPECT_EQ(read(R"({})", items).Items.size(), 1u);
    EXPECT_TRUE(read(R"({"Items": []})", items).Items.empty());
    EXPECT_EQ(readFailure(R"({"Items": {}})", items).id, 302);
    EXPECT_EQ(items.Items.size(), 1u);

    // Entries are read as a whole list that replaces the old one. A non-object entry, or an object
    // without the item keys, becomes a default item with empty name and value.
    const auto parsed = read(
        R"({"Items": ["plain", {"ItemNameKey": "volume", "ItemValue": "80"}, {"x": 1}]})", items);
    ASSERT_EQ(parsed.Items.size(), 3u);
    EXPECT_EQ(parsed.Items[0].ItemNameKey, "");
    EXPECT_EQ(parsed.Items[0].ItemValue, "");
    EXPECT_EQ(parsed.Items[1].ItemNameKey, "volume");
    EXPECT_EQ(parsed.Items[1].ItemValue, "80");
    EXPECT_EQ(parsed.Items[2].ItemNameKey, "");

    // The writer always emits both item keys, so the default items read above come back as empty
    // strings.
    EXPECT_EQ(written(parsed), json::parse(R"({"Items": [
        {"ItemNameKey": "", "ItemValue": ""},
        {"ItemNameKey": "volume", "ItemValue": "80"},
        {"ItemNameKey": "", "ItemValue": ""}]})"));
    EXPECT_EQ(written(lworvaneconfig::OrvaneConfigItems{}), json::parse(R"({"Items": []})"));
}

TEST(OrvaneConfig, BindingDataIsWrittenButNeverRead) {
    const lworvaneconfig::PlayerBindingInfo binding = fullConfig().playerBindingInfo;
    const json j = written(binding);
    EXPECT_EQ(j, testsupport::loadFixture("confini/orvaneconfig.json")["playerBindingInfo"]);

    lworvaneconfig::PlayerBindingInfo other;
    other.data.token = "mine";
    // Read on its own, PlayerBindingInfo assigns the top-level keys but does not touch data, so
    // the token "mine" stays. Compare this with the OrvaneConfig read, where data is reset.
    lworvaneconfig::from_json(j, other);
    EXPECT_EQ(other.username, "operator");
    EXPECT_FALSE(other.isBind);
    EXPECT_EQ(other.data.token, "mine");
    EXPECT_TRUE(other.data.playerList.empty());
}

TEST(OrvaneConfig, PlayerListWritersReplaceTheirTarget) {
    json target = json::parse(R"({"x": 1})");
    // The lw writer replaces the whole target, so the existing key x is gone afterwards. Compare
    // PlaylistUrlWriterKeepsOtherKeysOfTheTarget in the settings tests, where other keys survive.
    lw::to_json(target, fullConfig().playerBindingInfo.data);
    EXPECT_EQ(target, json::parse(R"({"playerList": [{"identifier": "id-1", "isUsed": true,
        "litePlayerRegister": false, "name": "大厅", "playerIdentifier": "p-1"}],
        "token": "tok-1"})"));

    target = json::parse(R"({"x": 1})");
    lw::to_json(target, lw::PlayerInfo{});
    EXPECT_EQ(target, json::parse(R"({"identifier": "", "isUsed": false,
        "litePlayerRegister": false, "name": "", "playerIdentifier": ""})"));
}

}  // namespace
