#include "playerbase/settings/playerlog.h"

#include <gtest/gtest.h>

namespace {

// A log holder of the test's own (the process-wide one keeps its entries between tests).
class OwnPlayerLog : public PlayerLog {};

lw::MediaPlayLogInfo entry(const std::string& in, const std::string& mediaName) {
    lw::MediaPlayLogInfo info;
    info.in = in;
    info.mediaName = mediaName;
    return info;
}

TEST(PlayerLogTest, StartsWithTheUploadHostPlaceholderAndNothingElse) {
    const OwnPlayerLog log;
    EXPECT_EQ(log.getUploadLogHost(), "PlayerLoghosturl");
    EXPECT_EQ(log.getSessionId(), "");
    EXPECT_TRUE(log.getPlayerLogContent().isEmpty());
    EXPECT_TRUE(log.getMediaPlayLogContent().empty());
}

TEST(PlayerLogTest, KeepsEntriesWithAStartInOrderUntilRemoved) {
    OwnPlayerLog log;
    auto first = entry("2024-05-01 10:00:00", "a.mp4");
    auto withoutStart = entry("", "b.mp4");
    auto second = entry("2024-05-01 10:00:10", "c.png");
    log.setMediaPlayLogContent(first);
    log.setMediaPlayLogContent(withoutStart);
    log.setMediaPlayLogContent(second);

    const auto entries = log.getMediaPlayLogContent();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].mediaName, "a.mp4");
    EXPECT_EQ(entries[1].mediaName, "c.png");

    log.removeMediaPlayLogContent();
    EXPECT_TRUE(log.getMediaPlayLogContent().empty());
}

TEST(PlayerLogTest, TheProcessWideHolderIsOne) {
    PlayerLog::getInstance().setSessionId("session-1");
    EXPECT_EQ(PlayerLog::getInstance().getSessionId(), "session-1");
    EXPECT_EQ(&PlayerLog::getInstance(), &PlayerLog::getInstance());
}

}  // namespace
