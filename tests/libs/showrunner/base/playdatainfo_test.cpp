#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "showrunner/base/playdatainfo.h"
#include "support/jsontesting.h"

namespace {

using nlohmann::json;
using testsupport::read;
using testsupport::readFailure;

TEST(PlayDataInfoReader, OnlyAPlanListPathLeavesTheRestAtDefaults) {
    const auto data = read<lw::PlayDataInfo>(R"({"planlistPath":"/s/plan.json"})");
    EXPECT_EQ(data.planlistPath, "/s/plan.json");
    EXPECT_TRUE(data.pluginPath.empty());
    EXPECT_TRUE(data.extraInfoPath.empty());
    EXPECT_TRUE(data.mediaPath.empty());
    EXPECT_EQ(data.startPage, -1);
    EXPECT_FALSE(data.isFixedPoint);
}

TEST(PlayDataInfoReader, NumbersAndTypeErrors) {
    EXPECT_EQ(read<lw::PlayDataInfo>(R"({"startPage":2.9})").startPage, 2);
    EXPECT_EQ(read<lw::PlayDataInfo>(R"({"startPage":true})").startPage, 1);

    struct Case {
        const char* doc;
        const char* message;
    };
    const Case cases[] = {
        {R"({"startPage":"2"})", "type must be number, but is string"},
        {R"({"mediaPath":"/m"})", "type must be array, but is string"},
        {R"({"mediaPath":null})", "type must be array, but is null"},
        {R"({"mediaPath":["/a",3]})", "type must be string, but is number"},
    };
    for (const auto& c : cases) {
        lw::PlayDataInfo data;
        data.mediaPath = {"/kept"};
        const auto failure = readFailure(c.doc, data);
        EXPECT_EQ(failure.id, 302) << c.doc;
        EXPECT_NE(failure.what.find(c.message), std::string::npos) << failure.what;
        EXPECT_EQ(data.mediaPath, std::vector<std::string>{"/kept"}) << c.doc;
    }
    EXPECT_TRUE(read<lw::PlayDataInfo>(R"({"mediaPath":[]})",
                                       lw::PlayDataInfo{"p", "", "", {"/old"}, false, -1})
                    .mediaPath.empty());
}

TEST(PlayDataInfoWriter, WritesFourMembersSortedAndLeavesTheRest) {
    std::string text;
    ASSERT_TRUE(lw::to_string(lw::PlayDataInfo{}, text));
    EXPECT_EQ(text, R"({"mediaPath":[],"planlistPath":"","pluginPath":"","startPage":-1})");

    lw::PlayDataInfo onlyExtra;
    onlyExtra.extraInfoPath = "/extra.json";
    onlyExtra.isFixedPoint = true;
    ASSERT_TRUE(lw::to_string(onlyExtra, text));
    EXPECT_EQ(text, R"({"mediaPath":[],"planlistPath":"","pluginPath":"","startPage":-1})");

    json target = {{"other", 1}};
    to_json(target, lw::PlayDataInfo{"/p.json", "/plug", "", {"/m1", "/m2"}, false, 3});
    EXPECT_EQ(
        target.dump(),
        R"({"mediaPath":["/m1","/m2"],"other":1,"planlistPath":"/p.json","pluginPath":"/plug","startPage":3})");

    json scalar = 5;
    EXPECT_THROW(to_json(scalar, lw::PlayDataInfo{}), json::type_error);
}

TEST(PlayDataInfoWriter, ReadsBackAllButTheExtraPathAndTheFlag) {
    lw::PlayDataInfo original{"/p.json", "/plug", "/extra", {"/m"}, true, 4};
    json j;
    to_json(j, original);
    const auto back = read<lw::PlayDataInfo>(j.dump());
    EXPECT_EQ(back.planlistPath, original.planlistPath);
    EXPECT_EQ(back.pluginPath, original.pluginPath);
    EXPECT_EQ(back.mediaPath, original.mediaPath);
    EXPECT_EQ(back.startPage, original.startPage);
    EXPECT_TRUE(back.extraInfoPath.empty());
    EXPECT_FALSE(back.isFixedPoint);
}

TEST(PlayerCfgInfoReader, ReadsItsFiveMembersOnly) {
    const auto cfg = read<lw::PlayerCfgInfo>(
        R"({"groupId":7,"spotType":"STOP","isSync":true,"machineType":"rk3328","playLogPath":"/log"})");
    EXPECT_EQ(cfg.groupId, -1);
    EXPECT_EQ(cfg.spotType, "NORMAL");
    EXPECT_TRUE(cfg.isSync);
    EXPECT_EQ(cfg.machineType, "rk3328");
    EXPECT_EQ(cfg.playLogPath, "/log");
    EXPECT_EQ(cfg.reserved, 8);

    lw::PlayerCfgInfo notBoolean;
    const auto failure = readFailure(R"({"isSync":1})", notBoolean);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be boolean, but is number"), std::string::npos);
}

TEST(PlayerCfgInfoReader, LayoutRectIsReadFresh) {
    struct Case {
        const char* doc;
        int x, y, width, height;
    };
    const Case cases[] = {
        {R"({"layoutRect":{"x":10}})", 10, 0, 400, 400},
        {R"({"layoutRect":[1,2]})", 0, 0, 400, 400},
        {R"({"layoutRect":null})", 0, 0, 400, 400},
    };
    for (const auto& c : cases) {
        lw::PlayerCfgInfo cfg;
        cfg.layoutRect = {5, 6, 7, 8};
        cfg = read(c.doc, cfg);
        EXPECT_EQ(cfg.layoutRect.x, c.x) << c.doc;
        EXPECT_EQ(cfg.layoutRect.y, c.y) << c.doc;
        EXPECT_EQ(cfg.layoutRect.width, c.width) << c.doc;
        EXPECT_EQ(cfg.layoutRect.height, c.height) << c.doc;
    }
}

TEST(ExtraListReader, ElementCountsAndFailures) {
    struct Case {
        const char* doc;
        std::size_t size;
        int errorId;
    };
    const Case cases[] = {
        {R"({"extraList":[]})", 0, 0},
        {R"({"extraList":null})", 0, 0},
        {R"({"extraList":{}})", 0, 0},
        {R"({"extraList":{"a":1}})", 0, 305},
        {R"({"extraList":"x"})", 0, 305},
        {R"({"extraList":["x",{"planlistPath":"/b.json"}]})", 2, 0},
        {R"({"extraList":[{"planlistPath":"/a.json"},{"startPage":"no"}]})", 1, 302},
        {R"([{"planlistPath":"/a.json"}])", 0, 0},
        {R"({"other":[1]})", 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<lw::PlayDataInfo> list;
        const auto failure = readFailure(c.doc, list);
        EXPECT_EQ(failure.id, c.errorId) << c.doc << " " << failure.what;
        EXPECT_EQ(list.size(), c.size) << c.doc;
    }

    std::vector<lw::PlayDataInfo> list;
    ASSERT_TRUE(lw::from_string(R"({"extraList":["x",{"planlistPath":"/b.json"}]})", list));
    EXPECT_EQ(list[0].planlistPath, "");
    EXPECT_EQ(list[0].startPage, -1);
    EXPECT_EQ(list[1].planlistPath, "/b.json");
}

TEST(PlayDataInfoReader, ATopLevelArrayChangesNothing) {
    lw::PlayDataInfo data;
    data.planlistPath = "/kept";
    ASSERT_TRUE(lw::from_string(R"([{"planlistPath":"/other"}])", data));
    EXPECT_EQ(data.planlistPath, "/kept");
}

}  // namespace
