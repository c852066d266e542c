/*
 * Tests reading a ServerPlayerList from an object whose "detail" holds JSON text, and the two log
 * lines that read produces, both with the token masked as "***". LogCapture gathers logged
 * messages, and setLevel changes the level of the single shared logger: at trace both lines
 * appear, at debug only the detail line, and at info neither. The later tests build documents
 * nested past 512 levels and check that from_string refuses them with one log line and leaves the
 * target unchanged. Nesting under that limit still reads.
 */
#include "playerbase/jsonserializer/cloud/serverplayerlist.h"

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <nlohmann/json.hpp>

#include <common/spdlogger.h>

#include "playerbase/jsonserializer/cloud/bindingdata.h"
#include "playerbase/jsonserializer/cloud/playerregistration.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/logcapture.h"

namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The logger is a process-wide singleton, so a level set here lasts until something resets it. The
// third block below sees the trace-only line again after a new LogCapture.
void setLevel(spdlog::level::level_enum level) {
    SpdLogger::getInstance().getSpdLog()->set_level(level);
}

// The token sits inside the detail string, so it is only reachable after the reader parses that
// inner text.
const char* const kDetail =
    R"({"detail": "{\"token\":\"t0ps3cret\",\"playerList\":[{\"name\":\"a\"}]}"})";

TEST(ServerPlayerList, BothLinesAreLoggedWithTheTokenMasked) {
    testsupport::LogCapture log;  // at trace level
    lw::ServerPlayerList list;
    lw::from_json(json::parse(kDetail), list);
    EXPECT_EQ(list.token, "t0ps3cret");
    ASSERT_EQ(list.playerList.size(), 1u);
    // The first line is the detail text as received, with only the token value replaced. The
    // second is the record serialized again, so its keys come out sorted: "playerList" before
    // "token".
    EXPECT_THAT(log.messages(),
                ElementsAre(R"(from_json::ServerPlayerList:detail:{"token":"***",)"
                            R"("playerList":[{"name":"a"}]})",
                            R"(logdebug:{"playerList":[{"name":"a"}],"token":"***"})"));
    EXPECT_THAT(log.text(), Not(HasSubstr("t0ps3cret")));
}

TEST(ServerPlayerList, LinesFollowTheirLevels) {
    {
        testsupport::LogCapture log;
        setLevel(spdlog::level::debug);
        lw::ServerPlayerList list;
        lw::from_json(json::parse(kDetail), list);
        // At debug the trace-only "logdebug" line is dropped, leaving just the detail line.
        EXPECT_EQ(log.messages().size(), 1u);
        EXPECT_THAT(log.text(), HasSubstr("from_json::ServerPlayerList:detail:"));
    }
    {
        testsupport::LogCapture log;
        setLevel(spdlog::level::info);
        lw::ServerPlayerList list;
        lw::from_json(json::parse(kDetail), list);
        // Nothing is logged at info, but the read itself still fills the token.
        EXPECT_EQ(log.text(), "");
        EXPECT_EQ(list.token, "t0ps3cret");
    }
    {
        // An empty detail is logged and changes nothing; "data" logs the value it reads only.
        testsupport::LogCapture log;
        // Aggregate order is detail, token, playerList.
        lw::ServerPlayerList list{"kept", "t", {lw::PlayerInfo{}}};
        lw::from_json(json::parse(R"({"detail": "", "token": "x"})"), list);
        // The "data" text lacks playerList, so the held list ends empty. This reader writes only
        // its "logdebug" line and no detail line.
        lw::from_json(json::parse(R"({"data": "{\"token\":\"d4t4\"}"})"), list);
        EXPECT_THAT(log.messages(), ElementsAre("from_json::ServerPlayerList:detail:",
                                                R"(logdebug:{"token":"***"})"));
        // Reading a "detail" key never stores the text in the detail field.
        EXPECT_EQ(list.detail, "kept");
        EXPECT_EQ(list.token, "d4t4");
        EXPECT_TRUE(list.playerList.empty());
    }
}

// `levels` objects nested one in another inside "playerList", the whole document `levels` + 2
// levels deep.
std::string nestedPlayerList(int levels) {
    std::string text = R"({"playerList":[)";
    // Each level adds six characters, five for the opening and one closing brace. The 32 covers
    // the frame around them.
    text.reserve(static_cast<std::size_t>(levels) * 6 + 32);
    for (int i = 0; i < levels; ++i) {
        text += R"({"a":)";
    }
    text += "1";
    text.append(static_cast<std::size_t>(levels), '}');
    text += "]}";
    return text;
}

TEST(ServerPlayerList, DeepNestingIsRefusedWithOneLogLine) {
    // 100,000 levels at six characters each already make 600,000 characters before the frame is
    // counted.
    const std::string deep = nestedPlayerList(100'000);
    ASSERT_GT(deep.size(), 600'000u);
    testsupport::LogCapture log;
    lw::PlayerListData data;
    EXPECT_FALSE(lw::from_string(deep, data));
    EXPECT_TRUE(data.playerList.empty());
    ASSERT_EQ(log.messages().size(), 1u);
    // The logged text is the parser's own parse_error 101 message behind a "from_string:
    // exception: " prefix.
    EXPECT_THAT(log.messages()[0],
                HasSubstr("from_string: exception: [json.exception.parse_error.101] parse error "
                          "at byte "));
    EXPECT_THAT(log.messages()[0], HasSubstr("nesting deeper than 512 levels"));

    lw::ServerPlayerList list{"", "kept", {}};
    EXPECT_FALSE(lw::from_string(deep, list));
    EXPECT_EQ(list.token, "kept");

    // Inside a "detail" text the nesting is refused by the reader's own parse.
    setLevel(spdlog::level::info);
    lw::BoundingData bound;
    // The outer document is only two levels deep. The refusal comes from the second parse of the
    // detail string.
    EXPECT_FALSE(lw::from_string(json{{"data", {{"detail", deep}}}}.dump(), bound));
    EXPECT_TRUE(bound.data.playerList.empty());
}

TEST(ServerPlayerList, FiveHundredLevelsAreRead) {
    // 498 objects plus the outer object and the array give 500 levels, under the limit.
    const std::string text = nestedPlayerList(498);
    lw::PlayerListData data;
    ASSERT_TRUE(lw::from_string(text, data));
    EXPECT_EQ(data.playerList.size(), 1u);

    lw::ServerPlayerList list;
    ASSERT_TRUE(lw::from_string(text, list));
    EXPECT_EQ(list.playerList.size(), 1u);

    testsupport::LogCapture log;
    setLevel(spdlog::level::info);
    lw::BoundingData bound;
    // The inner text is 512 levels deep. The wrapping "data" and "detail" objects belong to a
    // separate parse, so 512 in one parse is still accepted.
    ASSERT_TRUE(lw::from_string(json{{"data", {{"detail", nestedPlayerList(510)}}}}.dump(), bound));
    EXPECT_EQ(bound.data.playerList.size(), 1u);
}

}  // namespace
